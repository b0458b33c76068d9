// Vada pav, view 2: the potato filling. A boiled potato is peeled, carried to
// a plate and mashed; four spices, lemon and coriander go over it, a spoon
// mixes it all, and five portions of the mix become five vada balls.
#pragma once

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/IntArray.h"
#include "shared/ViewFrame.h"
#include "shared/stations/PeelAndMash.h"

#include <memory>

class VadaPav_View_2 : public engine::Layer {
    QCHEF_COOKING_VIEW(VadaPav_View_2);

    static constexpr int kLastSeqNo = 12;
    static constexpr int kPeelTaps = PeelAndMash::kPeeled - 1;
    static constexpr int kVadas = 5;

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 1.0f); }
    void toNextView() { frame.toNextView(); }
    /// The next peel (pictures 2 to 5) or mash (6 to 10) of the potato.
    void changePotatoTexture() { m_peelAndMash.changePotatoTexture(); }
    /// The squeezing lemon's next picture (2, then 3); later calls change nothing.
    void changeLemonTexture();
    void showChiliParticle() { m_chilliStream->resetSystem(); }
    void showTurmericParticle() { m_turmericStream->resetSystem(); }
    void showHingParticle() { m_hingStream->resetSystem(); }
    void showGarlicParticle() { m_garlicStream->resetSystem(); }

    /// The prop a touch must hit at step seqNo (1..11).
    engine::Sprite* propOfStep(int seqNo) { return static_cast<engine::Sprite*>(frame.propOfStep(seqNo)); }
    /// What follows the finger at step seqNo (2..11).
    engine::Sprite* followerOfStep(int seqNo) {
        return static_cast<engine::Sprite*>(frame.followerOfStep(seqNo));
    }
    const PeelAndMash& peelAndMash() const { return m_peelAndMash; }
    engine::Sprite* potato() const { return m_peelAndMash.potato(); }
    engine::Sprite* peeler() const { return m_peelAndMash.peeler(); }
    engine::Sprite* board() const { return m_peelAndMash.board(); }
    engine::Sprite* firstPlate() const { return m_peelAndMash.plate(); }
    engine::Sprite* secondPlate() const { return m_secondPlate; }
    engine::Sprite* vada(int i) const { return m_vadas[i]; }
    engine::Sprite* potatoMix() const { return m_potatoMix; }
    engine::Sprite* shapingHand() const { return m_shapingHand; }
    engine::Sprite* plateLemon() const { return m_plateLemon; }
    engine::Sprite* plateCoriander() const { return m_plateCoriander; }
    int peelCount() const { return m_peelAndMash.stage(); }
    int squeezeCount() const { return m_squeezeCount; }
    int nextVada() const { return m_nextVada; }

private:
    void createProps();
    void declareSteps();

    void mashed();
    void pourSpice(int step, float exitY);
    void squeezeLemon(float exitY);
    void addCoriander();
    void mix();
    void takePortion(engine::Vec2 p);
    void returnPortion();
    void shapeVada();
    void squeezeAfter(float delay);

    /// The hand shows a prop going from (home.x, home.y - below) to the potato.
    void hintToPotato(float delay, engine::Vec2 home, float below);
    /// The mix's scale with n portions left in it.
    static float mixScale(int portionsLeft) { return 0.2f * static_cast<float>(portionsLeft); }

    SoundLoop m_stirSound;  // the spoon's stir, while it runs
    int m_squeezeCount = 0;
    int m_nextVada = 1;

    PeelAndMash m_peelAndMash;  // steps 1 to 3: its board, potato, peeler, first plate and masher
    engine::Sprite* m_secondPlate = nullptr;
    IntArray<engine::Sprite*, kVadas> m_vadas{};
    engine::Sprite* m_chilliPowder = nullptr;
    engine::Sprite* m_turmericPowder = nullptr;
    engine::Sprite* m_asafoetida = nullptr;
    engine::Sprite* m_garlicBowl = nullptr;
    engine::Sprite* m_sidePlate = nullptr;
    engine::Sprite* m_plateLemon = nullptr;
    engine::Sprite* m_plateCoriander = nullptr;
    engine::Sprite* m_squeezingLemon = nullptr;
    engine::Sprite* m_potatoCoriander = nullptr;
    engine::Sprite* m_potatoMix = nullptr;
    engine::Sprite* m_chilliInMix = nullptr;
    engine::Sprite* m_turmericInMix = nullptr;
    engine::Sprite* m_hingInMix = nullptr;
    engine::Sprite* m_garlicInMix = nullptr;
    engine::Sprite* m_spoon = nullptr;
    engine::Sprite* m_shapingHand = nullptr;
    engine::ParticleSystem* m_turmericStream = nullptr;
    engine::ParticleSystem* m_chilliStream = nullptr;
    engine::ParticleSystem* m_hingStream = nullptr;
    engine::ParticleSystem* m_garlicStream = nullptr;
};
