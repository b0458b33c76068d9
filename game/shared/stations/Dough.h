// The dough station: a flour pack, a salt jar and a water jug are dragged
// onto a mixing bowl one after the other, each pouring in and growing there;
// then a whisk stirs the bowl and the loose ingredients fade into dough.
//
// The owning view holds one Dough and builds it from its createProps: the
// station creates the props on the view, adds its four steps to the view's
// table and calls the view's step operation after each.
#pragma once

#include "engine/Geometry.h"
#include "shared/Particle.h"
#include "shared/Sounds.h"

#include <functional>

class ViewFrame;
namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class Dough {
public:
    static constexpr int kSteps = 4;  // flour, salt, water, whisk

    /// A dish's dough: pictures, fixed points (design space) and timings.
    struct Description {
        const char* flourInBowl = "SamosaView_Flour_InBowl.png";
        const char* flourPack = "SamosaView_FlourPack_Icon.png";
        const char* pouringFlour = "SamosaView_FlourPack_USe.png";
        const char* saltInBowl = "SamosaView_Salt_Bowl.png";
        const char* dough = "SamosaView_batter_6.png";
        engine::Vec2 bowl{506, 280};
        engine::Vec2 flourHome{159, 264};
        engine::Vec2 flourPour{601, 406};
        engine::Vec2 saltHome{291, 363};
        engine::Vec2 saltPour{332, 473};
        engine::Vec2 jugHome{872, 255};
        engine::Vec2 jugPour{669, 436};
        engine::Vec2 whiskHome{163, 267};
        engine::Vec2 stirringWhisk{610, 327};
        float stepTime = 2.0f;      // from a drop to the next step
        float whiskTime = 3.3f;     // from the whisk's drop to the last step
        float celebration = 1.8f;   // from a drop to the fruit burst
        float whiskHintBelow = 50;  // screen units: the whisk's hint starts under its home
    };

    /// Creates the props, adds steps firstStep .. firstStep + 3 to frame's
    /// table and shows the first hint; nextStep runs at the end of each step.
    void build(ViewFrame& frame, const Description& description, std::function<void()> nextStep,
               int firstStep = 1);

    /// The salt's stream starts (the timer "showSaltParticle").
    void showSaltParticle();

    engine::Sprite* bowlFront() const { return m_bowlFront; }
    engine::Sprite* dough() const { return m_dough; }
    engine::Sprite* flourInBowl() const { return m_flourInBowl; }
    engine::Sprite* saltInBowl() const { return m_saltInBowl; }
    engine::Sprite* waterInBowl() const { return m_waterInBowl; }
    engine::Sprite* stirringWhisk() const { return m_stirringWhisk; }
    engine::ParticleSystem* saltStream() const { return m_saltStream; }

private:
    void createProps();
    void declareSteps(int firstStep);
    void pourFlour(float exitY);
    void pourSalt(float exitY);
    void pourWater(float exitY);
    void whisk(float exitY);
    /// The celebration over the bowl, the next prop's hint from `from` and
    /// the next step.
    void done(engine::Vec2 hintFrom, Particle::Accent accent = Particle::Accent::None);
    void celebrate(float delay, Particle::Accent accent = Particle::Accent::None);

    SoundLoop m_stirSound;  // the whisk's stir, while it runs
    ViewFrame* m_frame = nullptr;
    Description m_d;
    std::function<void()> m_nextStep;

    engine::Sprite* m_bowlBack = nullptr;
    engine::Sprite* m_flourInBowl = nullptr;
    engine::Sprite* m_waterInBowl = nullptr;
    engine::Sprite* m_stirringWhisk = nullptr;
    engine::Sprite* m_whisk = nullptr;
    engine::Sprite* m_dough = nullptr;
    engine::Sprite* m_saltInBowl = nullptr;
    engine::ParticleSystem* m_saltStream = nullptr;
    engine::Sprite* m_saltJar = nullptr;
    engine::Sprite* m_bowlFront = nullptr;
    engine::Sprite* m_flourPack = nullptr;
    engine::Sprite* m_pouringFlour = nullptr;
    engine::Sprite* m_jug = nullptr;
    engine::Sprite* m_pouringJug = nullptr;
    engine::Sprite* m_waterStream = nullptr;
};
