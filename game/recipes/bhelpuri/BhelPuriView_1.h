// Bhel puri, view 1: chopping. One vegetable per visit: the knife cuts it on
// the board, then it goes onto the plate; four visits in a row, one for each
// vegetable (WHichBhel_VegCutting).
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Chopping.h"

#include <memory>

class BhelPuriView_1 : public engine::Layer {
    QCHEF_COOKING_VIEW(BhelPuriView_1);

    static constexpr int kLastSeqNo = 3;

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }

    /// The board: knife, vegetable, plate, the vegetable's number and cuts.
    const Chopping& chopping() const { return m_chopping; }
    /// The vegetable 1..4 of this visit.
    int vegetableNumber() const { return m_chopping.vegetableNumber(); }

private:
    void createProps();

    Chopping m_chopping;
};
