// Samosa, view 1: the dough for the wrappers. The flour pack, the salt jar,
// the jug and the whisk are dragged onto the mixing bowl one after the
// other; the whisk then stirs and the loose ingredients fade into dough.
#pragma once

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <memory>

class SamosaView_1 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "SamosaView_1";
    static constexpr int kLastSeqNo = 5;

    static std::unique_ptr<SamosaView_1> create();
    static std::unique_ptr<engine::Scene> createScene();

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0.5f); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}
    void showSaltParticle() { m_saltStream->resetSystem(); }

    ViewFrame frame;

    /// The prop the player may pick up at step seqNo (1..4).
    engine::Sprite* propOfStep(int seqNo) const;
    engine::Sprite* bowlFront() const { return m_bowlFront; }
    engine::Sprite* dough() const { return m_dough; }
    engine::Sprite* flourInBowl() const { return m_flourInBowl; }
    engine::Sprite* saltInBowl() const { return m_saltInBowl; }
    engine::Sprite* waterInBowl() const { return m_waterInBowl; }

private:
    SamosaView_1() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void onTouchBegan(engine::Vec2 p);
    void onTouchEnded(engine::Vec2 p);
    void runStep(int step, float exitY);
    void pourFlour(float exitY);
    void pourSalt(float exitY);
    void pourWater(float exitY);
    void whisk(float exitY);
    void celebrate(float delay);
    void nextHint(engine::Vec2 from);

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
