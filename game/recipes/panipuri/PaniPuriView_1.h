// Pani puri, view 1: the puri dough. Flour, salt and water are dragged into
// the bowl one after the other; the whisk then stirs them into dough.
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Dough.h"

#include <memory>

class PaniPuriView_1 : public engine::Layer {
    QCHEF_COOKING_VIEW(PaniPuriView_1);

    static constexpr int kLastSeqNo = 5;

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0.5f); }
    void toNextView() { frame.toNextView(); }
    void showSaltParticle() { m_dough.showSaltParticle(); }

    /// The prop the player may pick up at step seqNo (1..4).
    engine::Sprite* propOfStep(int seqNo);
    const Dough& station() const { return m_dough; }
    engine::Sprite* batter() const { return m_dough.dough(); }

private:
    Dough m_dough;
};
