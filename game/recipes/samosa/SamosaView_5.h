// Samosa, view 5: the filling. Oil into the pan, the stove lit with a
// lighter, six bowls of chopped vegetables and then the peas tipped in, four
// spices spooned from a tray, and a stir that turns it all into filling.
#pragma once

#include "engine/Layer.h"
#include "shared/IntArray.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Burner.h"
#include "shared/stations/PanFilling.h"

#include <memory>

class SamosaView_5 : public engine::Layer {
    QCHEF_COOKING_VIEW(SamosaView_5);

    static constexpr int kLastSeqNo = 7;
    static constexpr int kBowls = 7;  // six vegetables, then the peas
    static constexpr int kSpices = 4;

    // Name is part of the scene contract (scripts, traces); keep its spelling.
    void chnageSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }
    /// Restarts the bits of the selected bowl, then the dust of the current
    /// spice (each only when one is chosen).
    void showParticle();
    /// After each vegetable bowl: once all six are in, the peas come in.
    void ChangeMasalaCount();

    const PanFilling& pan() const { return m_pan; }

    engine::Sprite* oilBottle() const { return m_oilBottle; }
    engine::Sprite* oilInPan() const { return m_oilInPan; }
    engine::Sprite* lighter() const { return m_lighter; }
    engine::Sprite* flame() const { return m_burner.fire(); }
    engine::Sprite* panBack() const { return m_pan.back(); }
    engine::Sprite* filling() const { return m_pan.contents(); }
    engine::Sprite* stirringSpoon() const { return m_stirringSpoon; }
    engine::Sprite* spiceSpoon() const { return m_spiceSpoon; }
    engine::Sprite* tray() const { return m_tray; }
    /// Bowl, pieces in the pan, spice bowl and spice in the pan, by number
    /// from 1.
    engine::Sprite* bowl(int number) const { return m_bowls[number - 1]; }
    engine::Sprite* vegetableInPan(int number) const { return m_vegInPan[number - 1]; }
    engine::Sprite* spiceBowl(int number) const { return m_spiceBowls[number - 1]; }
    engine::Sprite* spiceInPan(int number) const { return m_spiceInPan[number - 1]; }
    engine::ParticleSystem* bits(int bowl) const { return m_bits[bowl - 1]; }
    engine::ParticleSystem* dust(int spice) const { return m_dust[spice - 1]; }
    int selectedBowl() const { return m_selectedBowl; }
    int bowlsPoured() const { return m_bowlsPoured; }
    int spiceCount() const { return m_spiceCount; }

private:
    void createProps();
    void declareSteps();
    void bowlStep(int step, int number);
    void pourOil();
    void lightStove();
    void pourBowl();
    void addSpice();
    void stir(float releaseY);
    void celebrate(const engine::Node& at, float delay);

    PanFilling m_pan;
    Burner m_burner;
    engine::Sprite* m_oilInPan = nullptr;
    engine::Sprite* m_oilStream = nullptr;
    engine::Sprite* m_oilBottle = nullptr;
    engine::Sprite* m_stirringSpoon = nullptr;
    engine::Sprite* m_lighter = nullptr;
    IntArray<engine::Sprite*, kBowls> m_bowls{};
    engine::Sprite* m_tray = nullptr;
    engine::Sprite* m_trayFront2 = nullptr;
    engine::Sprite* m_trayFront = nullptr;
    IntArray<engine::Sprite*, kSpices> m_spiceBowls{};
    engine::Sprite* m_spiceSpoon = nullptr;
    engine::Sprite* m_spareSpoon = nullptr;
    IntArray<engine::Sprite*, kBowls> m_vegInPan{};
    IntArray<engine::Sprite*, kSpices> m_spiceInPan{};
    IntArray<engine::ParticleSystem*, kBowls> m_bits{};
    IntArray<engine::ParticleSystem*, kSpices> m_dust{};

    int m_logCount = 1;      // numbers the touch-end log lines
    int m_selectedBowl = 0;  // 1..7 in hand or last poured, 0 for none
    int m_bowlsPoured = 0;
    int m_spiceCount = 0;    // spices spooned in, back to 0 after the fourth
    int m_currentSpice = 0;  // 1..4 whose dust shows, 0 for none
};
