// Samosa, view 3: frying. Oil into the pan, the stove lit with a lighter,
// the four filled samosas dropped one by one into the hot oil, where they
// fry golden, then lifted out with the frying spoon onto the paper-lined
// tray.
#pragma once

#include "engine/Layer.h"
#include "shared/Screen.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Frying.h"

#include <memory>

class SamosaView_3 : public engine::Layer {
    QCHEF_COOKING_VIEW(SamosaView_3);

    static constexpr int kLastSeqNo = 5;
    static constexpr int kSamosas = 4;

    // Name is part of the scene contract (scripts, traces); keep its spelling.
    void chnageSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }
    /// 1.2 s after each drop into the oil: one more samosa in the pan; after
    /// the fourth the lifting-out step begins.
    void changeSamosaCount() { m_frying.countInOil(); }

    const Frying& frying() const { return m_frying; }
    engine::Sprite* tray() const { return m_tray; }
    engine::Sprite* paper() const { return m_paper; }
    int logCount() const { return m_logCount; }

private:
    void createProps();
    void declareSteps();
    void bringTray();

    Frying m_frying;
    engine::Sprite* m_tray = nullptr;
    engine::Sprite* m_paper = nullptr;
    int m_logCount = 1;  // numbers the touch-end log lines
};
