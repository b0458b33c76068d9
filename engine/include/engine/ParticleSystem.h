// A particle emitter read from a ".plist" description: gravity or radius
// emitters, embedded or external textures, blend functions. Randomness comes
// from the engine's seeded generator.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct ParticleConfig;  // the parsed description (internal)
class ParticleEmitter;  // the simulation (internal)

/// What a particle's birth point is attached to when the emitter moves.
enum class ParticlePositionType {
    Free,      // the scene: living particles stay put, a moving emitter leaves a trail
    Relative,  // the emitter's parent: particles follow the parent, not the emitter's own moves
    Grouped,   // the emitter: particles move rigidly with it
};

class ParticleSystem : public Node {
public:
    /// Never nothing: a missing, damaged or truncated file gives one log line
    /// naming the file and an empty system that emits nothing. The file name
    /// is resolved against the asset root; the texture it names is looked up
    /// beside it.
    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
    ~ParticleSystem() override;

    /// Emission time in seconds; -1 (or any negative value) emits for ever.
    void setDuration(float seconds);
    float getDuration() const;
    /// Starts emitting again from nothing (live particles are cleared).
    void resetSystem();
    /// Called at every resetSystem (the sound that goes with a burst).
    void setOnReset(std::function<void()> fn) { m_onReset = std::move(fn); }
    /// Stops emitting; live particles die out by their own lifetime.
    void stopSystem();
    bool isActive() const;
    /// Live particles.
    int getParticleCount() const;
    int getTotalParticles() const;
    /// True when the description failed to load.
    bool isEmpty() const;
    /// No longer emitting and no particle alive (an empty system is finished).
    bool isFinished() const;
    /// Removes the system from its parent once it is finished.
    void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    /// Particles per second (maxParticles / particleLifespan); infinite when
    /// the lifespan is 0 or less, 0 for an empty system.
    double getEmissionRate() const;

    /// Read from the description (free when it has none); setting it here
    /// overrides the file.
    void setPositionType(ParticlePositionType type);
    ParticlePositionType getPositionType() const;

    /// Textures are straight alpha: (ONE, ONE_MINUS_SRC_ALPHA) is taken as
    /// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), from the file and from here alike.
    void setBlendFunc(BlendFunc blend);
    BlendFunc getBlendFunc() const;
    const Texture* getTexture() const;

    /// The simulation's state, for tests and benchmarks; nullptr when empty.
    const ParticleEmitter* emitter() const;

protected:
    void draw(Renderer& renderer, const Affine& world) override;
    void simulate(double dt) override;

private:
    std::function<void()> m_onReset;
    ParticleSystem();
    bool load(const std::string& plistFile, std::string& error);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_autoRemoveOnFinish = false;
};

}  // namespace engine
