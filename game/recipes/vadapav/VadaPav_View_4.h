// Vada pav, view 4: eating. Every touch bites a piece out of the vada pav;
// the seventeenth finishes the dish.
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Eating.h"

#include <memory>

class VadaPav_View_4 : public engine::Layer {
    QCHEF_COOKING_VIEW(VadaPav_View_4);

    static constexpr int kBites = 17;

    /// Draws the finished vada pav into the bite canvas and hides its pictures.
    void eat() { m_eating.serve(); }

    BiteCanvas& biteCanvas() { return m_eating.canvas(); }

private:
    Eating m_eating;
};
