// A small seeded generator (xoshiro-style) so particle effects repeat exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint32_t nextU32();
    /// Uniform in [0, 1).
    float next01() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }
    /// Uniform in [-1, 1].
    float minus1to1() { return next01() * 2.0f - 1.0f; }

private:
    std::uint64_t m_state[2] = {0, 0};
};

}  // namespace engine
