// The simulation of one particle description, without drawing: emission by
// rate and duration, birth, motion in gravity or radius mode, and appearance
// over life. Particles live in one flat array in birth order; nothing is
// allocated per frame.
#pragma once

#include "ParticleConfig.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine {

class Random;

struct Particle {
    float age = 0, life = 0, invLife = 0;
    /// Where the particle stands relative to its origin, in the emitter's
    /// local axes (y up, before any vertical mirror of the file).
    float x = 0, y = 0;
    // Gravity mode.
    float vx = 0, vy = 0;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode: direction of the polar angle as a unit vector, its turn
    // per frame (cosine and sine of the orbit step), orbit speed in degrees
    // per second, radius at birth and its change over life.
    float dirX = 1, dirY = 0;
    float turnCos = 1, turnSin = 0;
    float angularSpeed = 0;
    float radius = 0, radiusDelta = 0;
    // Start values and their change over life.
    float color0[4] = {0, 0, 0, 0};
    float colorDelta[4] = {0, 0, 0, 0};
    float size0 = 0, sizeDelta = 0;
    float spin0 = 0, spinDelta = 0;
    // Current appearance.
    float color[4] = {0, 0, 0, 0};
    float size = 0;
    float spin = 0;  // degrees, clockwise
    /// The origin the offset is measured from (its space depends on the
    /// position type).
    Vec2 origin;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleConfig& config);

    const ParticleConfig& config() const { return m_config; }
    void setDuration(double seconds) { m_config.duration = seconds < 0 ? -1 : seconds; }

    /// First part of a frame: how many particles to create now. Advances the
    /// emission clock and stops emission once the duration has run out.
    int emissionCount(double dt);
    /// Creates count particles (at most the free slots) around origin.
    void emit(int count, Vec2 origin, Random& random);
    /// Second part of a frame: ages, moves and recolours every particle and
    /// removes those whose life is over.
    void update(double dt);

    /// Starts again from nothing: particles removed, clock at 0, emitting.
    void reset();
    /// Stops emission; living particles finish their lives.
    void stop();

    bool isActive() const { return m_active; }
    bool isFinished() const { return !m_active && m_particles.empty(); }
    int count() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    /// Particles created since the start or the last reset.
    std::uint64_t bornCount() const { return m_born; }
    /// Seconds since the start or the last reset, counted while emitting.
    double elapsed() const { return m_elapsed; }

private:
    void updateGravity(float dt);
    void updateRadius(float dt);
    static void setTurn(Particle& p, float dt);

    ParticleConfig m_config;
    double m_rate = 0;
    std::vector<Particle> m_particles;
    double m_accumulator = 0;
    double m_elapsed = 0;
    bool m_active = true;
    std::uint64_t m_born = 0;
    // The frame length the particles' orbit steps were computed for.
    float m_turnDt = 1.0f / 60.0f;
};

}  // namespace engine
