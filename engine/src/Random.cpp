// xoroshiro128+ seeded through splitmix64: fast, small, repeatable.
#include "engine/Random.h"

namespace engine {
namespace {
// Turns one 64-bit seed into 128 bits of state, then steps that state to give 32-bit numbers.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // Each call advances the local seed and the mixing is one-to-one, so the two words differ and
    // cannot both be zero, a state the generator would never leave.
    m_state[0] = splitmix(seed);
    m_state[1] = splitmix(seed);
}

std::uint32_t Random::nextU32() {
    const std::uint64_t s0 = m_state[0];
    std::uint64_t s1 = m_state[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    m_state[0] = rotl(s0, 24) ^ s1 ^ (s1 << 16);
    m_state[1] = rotl(s1, 37);
    // The high half is kept because the lowest bits of this sum are the weakest.
    return static_cast<std::uint32_t>(result >> 32);
}

}  // namespace engine
