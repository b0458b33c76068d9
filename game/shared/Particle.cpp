/*
 * Turns a request into a stored point and a named timer, whose end adds a new particle system and
 * plays the sound.
 */
#include "shared/Particle.h"

#include "engine/ParticleSystem.h"

std::unique_ptr<Particle> Particle::create() {
    return buildLayer<Particle>();
}

bool Particle::init() {
    computeLayoutFactors();
    storeSetting("rectads", false);
    setTouchEnabled(true);
    return true;
}

void Particle::showParticle(engine::Vec2 point, bool /*flag*/, float delay) {
    m_burstPoint = point;
    scheduleOnce("eventCompleteParticle", delay, [this] { eventCompleteParticle(); });
}

void Particle::eventCompleteParticle() {
    auto burst = engine::ParticleSystem::create("fruit.plist");
    // The point is read when the timer fires, which lets a later request move the burst.
    burst->setPosition(m_burstPoint);
    burst->setDuration(0.5f);
    addChild(std::move(burst));
    playSound("success_playful_13.mp3");
}
