// Samosa, view 4: chopping. One vegetable per visit lies on the board: the
// knife chops it and the chopped vegetable goes onto a plate. The view then
// comes back for the next vegetable, four in all (WHichBhel_VegCutting).
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Chopping.h"

#include <memory>

class SamosaView_4 : public engine::Layer {
    QCHEF_COOKING_VIEW(SamosaView_4);

    static constexpr int kLastSeqNo = 3;

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }

    /// The board: knife, vegetable, plate, the vegetable's number and cuts.
    const Chopping& chopping() const { return m_chopping; }

private:
    void createProps();

    Chopping m_chopping;
};
