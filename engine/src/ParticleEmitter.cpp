// Emission, birth and per-frame motion of particles.
#include "ParticleEmitter.h"

#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Colour, size and spin move linearly from their birth values to their end
// values, reached exactly when the particle dies (t = 1).
inline void applyAppearance(Particle& p, float t) {
    for (int c = 0; c < 4; ++c) {
        p.color[c] = p.color0[c] + p.colorDelta[c] * t;
    }
    p.size = std::max(0.0f, p.size0 + p.sizeDelta * t);
    p.spin = p.spin0 + p.spinDelta * t;
}
}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config) : m_config(config) {
    m_config.maxParticles = std::clamp(m_config.maxParticles, 0, kMaxParticleCapacity);
    m_rate = m_config.emissionRate();
    m_particles.reserve(static_cast<std::size_t>(m_config.maxParticles));
}

int ParticleEmitter::emissionCount(double dt) {
    if (!m_active) {
        return 0;
    }
    const int capacity = m_config.maxParticles;
    const int alive = count();
    int n = 0;
    if (capacity > 0) {
        if (m_config.unlimitedRate()) {
            n = capacity - alive;
            m_accumulator = 0;
        } else {
            // A full system does not bank time, so freed slots cause no burst.
            if (alive < capacity) {
                m_accumulator += dt;
            }
            // The small epsilon keeps an exact multiple (60 per second at
            // 1/60 s) from losing a particle to rounding.
            const double due = std::floor(m_accumulator * m_rate + 1e-9);
            n = static_cast<int>(std::min<double>(capacity - alive, due));
            if (n > 0) {
                m_accumulator -= n / m_rate;
            }
        }
    }
    m_elapsed += dt;
    if (!m_config.emitsForever() && m_elapsed > m_config.duration) {
        m_active = false;
    }
    return std::max(0, n);
}

void ParticleEmitter::emit(int count, Vec2 origin, Random& random) {
    const ParticleConfig& c = m_config;
    count = std::min(count, c.maxParticles - this->count());
    auto r = [&random] { return random.minus1to1(); };
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.life = std::max(0.0f, static_cast<float>(c.lifespan + c.lifespanVariance * r()));
        p.invLife = p.life > 0 ? 1.0f / p.life : 0.0f;
        p.origin = origin;
        if (c.mode == EmitterMode::Gravity) {
            p.x = c.sourceVarianceX * r();
            p.y = c.sourceVarianceY * r();
        }
        for (int ch = 0; ch < 4; ++ch) {
            const float from = clamp01(c.startColor[ch] + c.startColorVariance[ch] * r());
            const float to = clamp01(c.finishColor[ch] + c.finishColorVariance[ch] * r());
            p.color0[ch] = from;
            p.colorDelta[ch] = to - from;
        }
        p.size0 = std::max(0.0f, c.startSize + c.startSizeVariance * r());
        const float size1 =
            c.finishSize == -1 ? p.size0 : std::max(0.0f, c.finishSize + c.finishSizeVariance * r());
        p.sizeDelta = size1 - p.size0;
        p.spin0 = c.rotationStart + c.rotationStartVariance * r();
        p.spinDelta = c.rotationEnd + c.rotationEndVariance * r() - p.spin0;

        const float theta = c.angle + c.angleVariance * r();
        const float cs = std::cos(theta * kDegToRad), sn = std::sin(theta * kDegToRad);
        if (c.mode == EmitterMode::Gravity) {
            const float speed = c.speed + c.speedVariance * r();
            p.vx = speed * cs;
            p.vy = speed * sn;
            p.radialAccel = c.radialAccel + c.radialAccelVariance * r();
            p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * r();
            if (c.rotationIsDir) {
                p.spin0 = -theta;
                p.spinDelta = 0;
            }
        } else {
            const float r0 = c.maxRadius + c.maxRadiusVariance * r();
            const float r1 = c.minRadius == -1 ? r0 : c.minRadius + c.minRadiusVariance * r();
            p.radius = r0;
            p.radiusDelta = r1 - r0;
            p.angularSpeed = c.rotatePerSecond + c.rotatePerSecondVariance * r();
            p.dirX = cs;
            p.dirY = sn;
            setTurn(p, m_turnDt);
            // The particle sits on the side of the origin opposite its angle.
            p.x = -r0 * cs;
            p.y = -r0 * sn;
        }
        applyAppearance(p, 0);
        m_particles.push_back(p);
    }
    m_born += static_cast<std::uint64_t>(std::max(0, count));
}

void ParticleEmitter::update(double dt) {
    if (m_config.mode == EmitterMode::Gravity) {
        updateGravity(static_cast<float>(dt));
    } else {
        updateRadius(static_cast<float>(dt));
    }
}

// Semi-implicit Euler: the new velocity moves the particle. Radial and
// tangential accelerations point from and around the particle's origin.
// Dead particles are dropped while the survivors close up in birth order.
void ParticleEmitter::updateGravity(float dt) {
    const float gx = m_config.gravityX, gy = m_config.gravityY;
    const bool followVelocity = m_config.rotationIsDir;
    // Many effects have neither radial nor tangential acceleration: they
    // skip the direction from the origin (a square root and a division).
    const bool central = m_config.radialAccel != 0 || m_config.radialAccelVariance != 0 ||
                         m_config.tangentialAccel != 0 || m_config.tangentialAccelVariance != 0;
    Particle* ps = m_particles.data();
    const std::size_t n = m_particles.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float age = ps[i].age + dt;
        if (age >= ps[i].life) {
            continue;
        }
        // Close up before changing anything: copying a particle just written
        // would stall on store forwarding.
        if (kept != i) {
            ps[kept] = ps[i];
        }
        Particle& p = ps[kept++];
        p.age = age;
        float ux = 0, uy = 0;
        const float len2 = central ? p.x * p.x + p.y * p.y : 0.0f;
        if (len2 > 0) {
            const float inv = 1.0f / std::sqrt(len2);
            ux = p.x * inv;
            uy = p.y * inv;
        }
        const float ax = gx + p.radialAccel * ux - p.tangentialAccel * uy;
        const float ay = gy + p.radialAccel * uy + p.tangentialAccel * ux;
        p.vx += ax * dt;
        p.vy += ay * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        applyAppearance(p, p.age * p.invLife);
        if (followVelocity && (p.vx != 0 || p.vy != 0)) {
            p.spin = -std::atan2(p.vy, p.vx) / kDegToRad;
        }
    }
    m_particles.resize(kept);
}

void ParticleEmitter::setTurn(Particle& p, float dt) {
    const float step = p.angularSpeed * dt * kDegToRad;
    p.turnCos = std::cos(step);
    p.turnSin = std::sin(step);
}

// The polar direction turns by a per-particle rotation each frame instead of
// evaluating cos and sin of a growing angle; the rotation is recomputed only
// when the frame length changes.
void ParticleEmitter::updateRadius(float dt) {
    Particle* ps = m_particles.data();
    const std::size_t n = m_particles.size();
    if (dt != m_turnDt) {
        m_turnDt = dt;
        for (std::size_t i = 0; i < n; ++i) {
            setTurn(ps[i], dt);
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float age = ps[i].age + dt;
        if (age >= ps[i].life) {
            continue;
        }
        if (kept != i) {
            ps[kept] = ps[i];  // close up first, as in updateGravity
        }
        Particle& p = ps[kept++];
        p.age = age;
        const float t = p.age * p.invLife;
        const float dx = p.dirX * p.turnCos - p.dirY * p.turnSin;
        const float dy = p.dirX * p.turnSin + p.dirY * p.turnCos;
        // One Newton step back to unit length keeps rounding from drifting.
        const float fix = 1.5f - 0.5f * (dx * dx + dy * dy);
        p.dirX = dx * fix;
        p.dirY = dy * fix;
        const float radius = p.radius + p.radiusDelta * t;
        p.x = -radius * p.dirX;
        p.y = -radius * p.dirY;
        applyAppearance(p, t);
    }
    m_particles.resize(kept);
}

void ParticleEmitter::reset() {
    m_particles.clear();
    m_accumulator = 0;
    m_elapsed = 0;
    m_active = true;
    m_born = 0;
}

void ParticleEmitter::stop() {
    m_active = false;
    m_accumulator = 0;
}

}  // namespace engine
