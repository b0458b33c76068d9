// Bhel puri, view 4: eating. Every touch bites a piece out of the bhel puri;
// the eleventh finishes the dish.
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Eating.h"

#include <memory>

class BhelPuriView_4 : public engine::Layer {
    QCHEF_COOKING_VIEW(BhelPuriView_4);

    static constexpr int kBites = 11;

    /// Draws the finished bhel puri into the bite canvas and hides its picture.
    void eat() { m_eating.serve(); }

    engine::Sprite* bhelPuri() const { return m_eating.piece(0); }

    BiteCanvas& biteCanvas() { return m_eating.canvas(); }

private:
    Eating m_eating;
};
