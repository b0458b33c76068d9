// Samosa, view 7: eating. Every touch bites a piece out of the samosa; the
// fourteenth finishes the dish.
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Eating.h"

#include <memory>

class SamosaView_7 : public engine::Layer {
    QCHEF_COOKING_VIEW(SamosaView_7);

    static constexpr int kBites = 14;

    /// Draws the samosa into the bite canvas and hides its picture.
    void eat() { m_eating.serve(); }

    engine::Sprite* samosa() const { return m_eating.piece(0); }

    BiteCanvas& biteCanvas() { return m_eating.canvas(); }

private:
    Eating m_eating;
};
