// Pani puri, view 4: the potato for the filling. Five taps on the peeler peel
// the boiled potato, the potato is dragged onto a plate and the masher,
// dropped on it, mashes it in five beats.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shared/ViewFrame.h"
#include "shared/stations/PeelAndMash.h"

#include <memory>

class PaniPuriView_4 : public engine::Layer {
    QCHEF_COOKING_VIEW(PaniPuriView_4);

    static constexpr int kLastSeqNo = 4;
    static constexpr int kPeelStrokes = PeelAndMash::kPeeled;

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 1.0f); }
    void toNextView() { frame.toNextView(); }
    /// The potato's next picture: 1 to 5 while peeling, 6 to 10 while mashing.
    void changePotatoTexture() { m_peelAndMash.changePotatoTexture(); }

    const PeelAndMash& peelAndMash() const { return m_peelAndMash; }
    engine::Sprite* cuttingBoard() const { return m_peelAndMash.board(); }
    engine::Sprite* potato() const { return m_peelAndMash.potato(); }
    engine::Sprite* peeler() const { return m_peelAndMash.peeler(); }
    engine::Sprite* plate() const { return m_peelAndMash.plate(); }
    engine::Sprite* masher() const { return m_peelAndMash.masher(); }
    /// The number of the potato picture shown last (0 before the first stroke).
    int potatoStage() const { return m_peelAndMash.stage(); }

private:
    void createProps();
    void declareSteps();

    PeelAndMash m_peelAndMash;  // the whole view: board, potato, peeler, plate, masher and the three steps
};
