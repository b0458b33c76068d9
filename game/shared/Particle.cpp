/*
 * Waits out a delay, then sets off the fruit burst and its extras at one point. showParticle keeps
 * the point and starts the timer. When it runs out, eventCompleteParticle reads the point and the
 * chosen accent and adds the particle systems, the ring flash and the glints to the layer.
 */
#include "shared/Particle.h"

#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr float kAccentSeconds = 0.4f;      // an accent's emission: a quick handful
constexpr float kFlashRingRadius = 118.0f;  // the ring's radius in "burst_flash.png" at scale 1
}  // namespace

std::unique_ptr<Particle> Particle::create() {
    return buildLayer<Particle>();
}

// No path here fails, so create() gives a layer and not nullptr.
bool Particle::init() {
    computeLayoutFactors();
    storeSetting("rectads", false);
    setTouchEnabled(true);
    return true;
}

void Particle::showParticle(engine::Vec2 point, bool /*flag*/, float delay) {
    m_burstPoint = point;
    // The callback reads m_burstPoint when it fires, not the point given here, which is how a
    // later call moves a pending burst.
    scheduleOnce("eventCompleteParticle", delay, [this] { eventCompleteParticle(); });
}

void Particle::eventCompleteParticle() {
    auto burst = engine::ParticleSystem::create("fruit.plist");
    burst->setPosition(m_burstPoint);
    burst->setDuration(0.5f);
    addChild(std::move(burst));
    if (const char* file = accentFile(m_accent)) {
        auto accent = engine::ParticleSystem::create(file);
        accent->setPosition(m_burstPoint);
        accent->setDuration(kAccentSeconds);
        accent->setAutoRemoveOnFinish(true);
        addChild(std::move(accent));
    }
    // An accent serves one burst; without a new setAccent the next has none.
    m_accent = Accent::None;
    const float radius = m_onBurst ? m_onBurst(m_burstPoint) : 0;
    // The ring flash widens from the result's edge and fades; glints
    // twinkle round it. They come and go together, in a node of their own.
    auto* flourish = addChild(std::make_unique<Node>(), 1);
    flourish->setName(kFlourishName);
    // Before clamping, the ring starts 5 percent outside the result: radius 100 gives 105 / 118,
    // about 0.89, while radius 50 gives about 0.44 and is raised to 0.6.
    const float from = radius > 0 ? std::clamp(1.05f * radius / kFlashRingRadius, 0.6f, 1.3f) : 0.8f * POSAVG;
    Sprite* flash = addSprite(*flourish, "burst_flash.png", m_burstPoint, 0, from, from);
    flash->runAction(spawn(easeOut(scaleTo(kFlashSeconds, 1.3f * from), 2), fadeOut(kFlashSeconds)));
    auto glints = ParticleSystem::create("accentTwinkle.plist");
    glints->setPosition(m_burstPoint);
    flourish->addChild(std::move(glints), 1);
    flourish->runAction(
        sequence(delay(kFlourishSeconds), callFunc([flourish] { flourish->removeFromParent(); })));
    playSound("success_playful_13.mp3");
    if (m_onBurst) {
        m_onBurst(m_burstPoint);
    }
}

// None gives nullptr, which eventCompleteParticle takes as no second system.
const char* Particle::accentFile(Accent accent) {
    switch (accent) {
        case Accent::Sparks:
            return "accentSparks.plist";
        case Accent::Leaves:
            return "accentLeaves.plist";
        case Accent::Sev:
            return "accentSev.plist";
        case Accent::Splash:
            return "accentSplash.plist";
        case Accent::Puff:
            return "accentPuff.plist";
        case Accent::None:
            break;
    }
    return nullptr;
}
