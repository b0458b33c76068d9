// A particle emitter read from a ".plist" description: gravity or radius
// emitters, embedded or external textures, blend functions. Randomness comes
// from the engine's seeded generator.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <memory>
#include <string>

namespace engine {

struct ParticleConfig;  // the parsed description (internal)

class ParticleSystem : public Node {
public:
    /// Never nothing: a missing, damaged or truncated file gives one log line
    /// naming the file and an empty system that emits nothing.
    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
    ~ParticleSystem() override;

    /// Emission time in seconds; -1 emits for ever.
    void setDuration(float seconds);
    float getDuration() const;
    /// Starts emitting again from nothing (live particles are cleared).
    void resetSystem();
    /// Stops emitting; live particles die out by their own lifetime.
    void stopSystem();
    bool isActive() const;
    /// Live particles.
    int getParticleCount() const;
    int getTotalParticles() const;
    /// True when the description failed to load.
    bool isEmpty() const;

    void setBlendFunc(BlendFunc blend);
    BlendFunc getBlendFunc() const;

    void draw(Renderer& renderer, const Affine& world) override;

protected:
    void simulate(double dt) override;

private:
    ParticleSystem();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
