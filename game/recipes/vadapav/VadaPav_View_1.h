// Vada pav, view 1: the gram-flour batter. Seven things are dragged onto the
// mixing bowl one after the other; the whisk then stirs them into batter.
#pragma once

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <memory>

// Keeps the state of one cooking scene and the entry points that move it along. The shared frame
// holds the step order: advancing a step, leaving for the next view and finding the current prop
// are all passed on to it. The view itself keeps the pictures, the particle streams and the
// stirring sound. The cast in propOfStep is unchecked, so whatever the frame returns there must
// really be a Sprite.
class VadaPav_View_1 : public engine::Layer {
    QCHEF_COOKING_VIEW(VadaPav_View_1);

    // One more than the seven steps that have a prop to pick up; changeSeqNo hands it to the frame
    // with each advance.
    static constexpr int kLastSeqNo = 8;

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0.5f); }
    void toNextView() { frame.toNextView(); }
    // Restarts the existing stream rather than creating one, so the stream must be built before
    // this runs.
    void showSaltParticle() { m_saltStream->resetSystem(); }
    void showBakingSodaParticles() { m_sodaStream->resetSystem(); }
    void showChiliParticle() { m_chilliStream->resetSystem(); }
    void showTurmericParticle() { m_turmericStream->resetSystem(); }

    /// The prop the player may pick up at step seqNo (1..7).
    engine::Sprite* propOfStep(int seqNo) { return static_cast<engine::Sprite*>(frame.propOfStep(seqNo)); }
    engine::Sprite* bowlFront() const { return m_bowlFront; }
    engine::Sprite* batter() const { return m_batter; }

private:
    void createProps();
    void declareSteps();

    void pourFlour(float exitY);
    void pourSalt(float exitY);
    void pourSoda(float exitY);
    void pourChilli(float exitY);
    void pourTurmeric(float exitY);
    // The last parameter is a pointer to a member function taking no arguments, such as
    // &VadaPav_View_1::showSaltParticle, so a stream method passed here must keep that signature.
    void pourIngredient(engine::Sprite* prop, engine::Vec2 pourPoint, float tilt, float exitY,
                        engine::Sprite* inBowl, const char* particleTimer, void (VadaPav_View_1::*show)());
    void pourWater(float exitY);
    void whisk(float exitY);
    void poured(float hintDelay, engine::Vec2 nextHome, float below);
    void celebrate(float delay);
    void nextHint(float delay, engine::Vec2 home, float below);

    SoundLoop m_stirSound;  // the whisk's stir, while it runs
    // This and the pointers below start null and must be set before use.
    engine::Sprite* m_bowlBack = nullptr;
    engine::Sprite* m_flourInBowl = nullptr;
    engine::Sprite* m_sodaInBowl = nullptr;
    engine::Sprite* m_turmericInBowl = nullptr;
    engine::Sprite* m_chilliInBowl = nullptr;
    engine::Sprite* m_saltInBowl = nullptr;
    engine::Sprite* m_waterInBowl = nullptr;
    engine::Sprite* m_stirringWhisk = nullptr;
    engine::Sprite* m_whisk = nullptr;
    engine::Sprite* m_batter = nullptr;
    engine::ParticleSystem* m_saltStream = nullptr;
    engine::ParticleSystem* m_sodaStream = nullptr;
    engine::Sprite* m_bowlFront = nullptr;
    engine::Sprite* m_flourPack = nullptr;
    engine::Sprite* m_pouringFlour = nullptr;
    engine::Sprite* m_saltJar = nullptr;
    engine::Sprite* m_bakingSoda = nullptr;
    engine::Sprite* m_chilliPowder = nullptr;
    engine::Sprite* m_turmericPowder = nullptr;
    engine::Sprite* m_jug = nullptr;
    engine::Sprite* m_pouringJug = nullptr;
    engine::Sprite* m_waterStream = nullptr;
    engine::ParticleSystem* m_turmericStream = nullptr;
    engine::ParticleSystem* m_chilliStream = nullptr;
};
