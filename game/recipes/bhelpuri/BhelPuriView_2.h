// Bhel puri, view 2: boiling. The lighter lights the stove; the potato is
// tipped into the water and scooped out with a spoon, then the chickpeas.
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Burner.h"

#include <memory>

class BhelPuriView_2 : public engine::Layer {
    QCHEF_COOKING_VIEW(BhelPuriView_2);

    static constexpr int kLastSeqNo = 6;

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }

    engine::Sprite* flame() const { return m_burner.fire(); }
    engine::Sprite* plate() const { return m_plate; }
    engine::Sprite* potato() const { return m_potato; }
    engine::Sprite* chickpeaBowl() const { return m_chickpeaBowl; }
    engine::Sprite* chickpeas() const { return m_chickpeas; }
    engine::Sprite* spoon() const { return m_spoon; }
    engine::Sprite* pan() const { return m_pan; }
    engine::Sprite* panContent() const { return m_panContent; }
    engine::Sprite* lighter() const { return m_lighter; }
    engine::Sprite* lighterTip() const { return m_burner.flameTip(); }

private:
    void createProps();
    void declareSteps();

    void placeTip(engine::Vec2 finger);
    /// The lighter let go: the stove lights when its flame met the burner.
    void tryLighting();
    void lightStove();
    void potatoIntoWater();
    void chickpeasIntoWater();
    void scoop();
    void scoopPotato();
    void scoopChickpeas();

    SoundLoop m_boiling;  // from the water's first bubbles while the view lasts
    Burner m_burner;
    engine::Sprite* m_plate = nullptr;
    engine::Sprite* m_potato = nullptr;
    engine::Sprite* m_chickpeaBowl = nullptr;
    engine::Sprite* m_chickpeas = nullptr;
    engine::Sprite* m_chickpeaBowlFront = nullptr;
    engine::Sprite* m_spoon = nullptr;
    engine::Sprite* m_pan = nullptr;
    engine::Sprite* m_water = nullptr;
    engine::Sprite* m_panContent = nullptr;
    engine::Sprite* m_lighter = nullptr;
};
