#include "shared/Particle.h"

#include "engine/ParticleSystem.h"

namespace {
constexpr float kAccentSeconds = 0.4f;  // an accent's emission: a quick handful
}  // namespace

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
    m_accent = Accent::None;
    playSound("success_playful_13.mp3");
}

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
