// Pani puri, view 3: frying. Oil into the pan, the burner lit with a
// lighter, the five raw puris dropped one by one into the hot oil, where
// they puff up, then each fried puri lifted with the spoon onto the plate.
#pragma once

#include "engine/Layer.h"
#include "shared/Screen.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Frying.h"

#include <memory>

class PaniPuriView_3 : public engine::Layer {
    QCHEF_COOKING_VIEW(PaniPuriView_3);

    static constexpr int kLastSeqNo = 5;
    static constexpr int kPuris = 5;

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0.5f); }
    void toNextView() { frame.toNextView(); }
    void showSaltParticle() {}
    /// 1.2 s after each drop into the oil: one more puri fried; after the
    /// fifth the lifting step begins.
    void changePuriCount() { m_frying.countInOil(); }

    const Frying& frying() const { return m_frying; }
    engine::Sprite* plate() const { return m_plate; }
    int touchLogCount() const { return frame.steps.nextTouchNumber(); }

private:
    void createProps();
    void declareSteps();
    void bringPlate();

    Frying m_frying;
    engine::Sprite* m_plate = nullptr;
};
