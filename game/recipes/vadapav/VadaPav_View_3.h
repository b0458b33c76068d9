// Vada pav, view 3: frying. Oil into the pan, the stove lit with a lighter,
// each of the five vadas dipped in batter (it drops into the pan and
// browns), then the fried vadas lifted one by one onto the serving plate.
#pragma once

#include "engine/Layer.h"
#include "shared/Screen.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Frying.h"

#include <memory>

class VadaPav_View_3 : public engine::Layer {
    QCHEF_COOKING_VIEW(VadaPav_View_3);

    static constexpr int kLastSeqNo = 5;
    static constexpr int kVadas = 5;

    // Name is part of the scene contract (scripts, traces); keep its spelling.
    void chnageSeqNo() { frame.advanceStep(kLastSeqNo, 0.5f); }
    void toNextView() { frame.toNextView(); }
    /// 1.2 s after each dip: one more vada fried; after the fifth the
    /// serving step begins.
    void changeVadaCount() { m_frying.countInOil(); }

    const Frying& frying() const { return m_frying; }
    engine::Sprite* plate() const { return m_plate; }
    engine::Sprite* bowlFront() const { return m_bowlFront; }

private:
    void createProps();
    void declareSteps();
    void bringBatter();
    void batterAway();
    void hintToBatter(float delay);

    Frying m_frying;
    engine::Sprite* m_plate = nullptr;
    engine::Sprite* m_bowlBack = nullptr;
    engine::Sprite* m_batter = nullptr;
    engine::Sprite* m_bowlFront = nullptr;
};
