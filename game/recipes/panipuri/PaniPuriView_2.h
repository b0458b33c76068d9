// Pani puri, view 2: rolling and cutting. The rolling pin is dragged onto
// the dough and tapped to roll it flat; the ring cutter then cuts seven
// puris out of the sheet.
#pragma once

#include "engine/Layer.h"
#include "shared/IntArray.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Rolling.h"

#include <memory>

class PaniPuriView_2 : public engine::Layer {
    QCHEF_COOKING_VIEW(PaniPuriView_2);

    static constexpr int kLastSeqNo = 4;
    static constexpr int kPuris = 7;

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }

    /// The board: dough, rolling pin and the pin in use.
    const Rolling& rolling() const { return m_rolling; }
    engine::Sprite* cutter() const { return m_cutter; }
    /// Cut puri 1..7.
    engine::Sprite* cutPuri(int number) const { return m_cutPuris[number - 1]; }
    int touchLogCount() const { return frame.steps.nextTouchNumber(); }

private:
    void createProps();
    void declareSteps();
    void cut();

    Rolling m_rolling;
    engine::Sprite* m_cutter = nullptr;
    IntArray<engine::Sprite*, kPuris> m_cutPuris{};
};
