// Pani puri, view 1: the puri dough. Flour, salt and water are dragged into
// the bowl one after the other; the whisk then stirs them into dough.
#pragma once

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <memory>

class PaniPuriView_1 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "PaniPuriView_1";
    static constexpr int kLastSeqNo = 5;

    static std::unique_ptr<PaniPuriView_1> create();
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
    engine::Sprite* batter() const { return m_batter; }
    engine::Sprite* flourInBowl() const { return m_flourInBowl; }
    engine::Sprite* saltInBowl() const { return m_saltInBowl; }
    engine::Sprite* waterInBowl() const { return m_waterInBowl; }
    engine::Sprite* stirringWhisk() const { return m_stirringWhisk; }
    engine::ParticleSystem* saltStream() const { return m_saltStream; }

private:
    PaniPuriView_1() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void onTouchBegan(engine::Vec2 p);
    void onTouchEnded(engine::Vec2 p);
    void runStep(int step, engine::Vec2 dropPoint);
    void pourFlour(float exitY);
    void pourSalt(float exitY);
    void pourWater(float exitY);
    void whisk(float exitY);
    void celebrate(float delay);

    engine::Sprite* m_bowlBack = nullptr;
    engine::Sprite* m_flourInBowl = nullptr;
    engine::Sprite* m_waterInBowl = nullptr;
    engine::Sprite* m_stirringWhisk = nullptr;
    engine::Sprite* m_whisk = nullptr;
    engine::Sprite* m_batter = nullptr;
    engine::Sprite* m_saltInBowl = nullptr;
    engine::ParticleSystem* m_saltStream = nullptr;
    engine::Sprite* m_saltPack = nullptr;
    engine::Sprite* m_bowlFront = nullptr;
    engine::Sprite* m_flourPack = nullptr;
    engine::Sprite* m_pouringFlour = nullptr;
    engine::Sprite* m_jug = nullptr;
    engine::Sprite* m_pouringJug = nullptr;
    engine::Sprite* m_waterStream = nullptr;
};
