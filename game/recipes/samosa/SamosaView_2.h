// Samosa, view 2: the wrappers. On a board the dough is rolled out with a
// rolling pin, cut with a knife, brushed with oil and folded twice: three
// drags (pin, knife, brush) and three taps (rolling, first and second fold).
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Rolling.h"

#include <memory>

class SamosaView_2 : public engine::Layer {
    QCHEF_COOKING_VIEW(SamosaView_2);

    static constexpr int kLastSeqNo = 7;

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }

    /// The board: dough, rolling pin and the pin in use.
    const Rolling& rolling() const { return m_rolling; }
    engine::Sprite* knife() const { return m_knife; }
    engine::Sprite* oilBowl() const { return m_oilBowl; }
    engine::Sprite* oilBrush() const { return m_oilBrush; }

private:
    void createProps();
    void declareSteps();

    void cut();
    void oil();
    void fold(int step);

    Rolling m_rolling;
    engine::Sprite* m_oilBowl = nullptr;
    engine::Sprite* m_oilBrush = nullptr;
    engine::Sprite* m_knife = nullptr;
};
