// Samosa, view 6: filling the wrappers. Six open cones stand on a tray; each
// drop of the spoon on the pan carries a scoop of filling into the next cone.
#pragma once

#include "engine/Layer.h"
#include "shared/IntArray.h"
#include "shared/ViewFrame.h"

#include <memory>

class SamosaView_6 : public engine::Layer {
    QCHEF_COOKING_VIEW(SamosaView_6);

    static constexpr int kCones = 6;

    void moveNext() { frame.toNextView(); }

    engine::Sprite* spoon() const { return m_spoon; }
    engine::Sprite* filling() const { return m_filling; }
    engine::Sprite* panFront() const { return m_panFront; }
    engine::Sprite* tray() const { return m_tray; }
    /// The filling in cone 1..6.
    engine::Sprite* coneFilling(int number) const { return m_coneFillings[number - 1]; }
    int fillCount() const { return m_fillCount; }

private:
    void createProps();
    void declareSteps();
    void fill();
    void scoop(int n);

    engine::Sprite* m_filling = nullptr;
    engine::Sprite* m_panFront = nullptr;
    engine::Sprite* m_spoon = nullptr;
    engine::Sprite* m_tray = nullptr;
    IntArray<engine::Sprite*, kCones> m_coneFillings{};
    IntArray<engine::Sprite*, kCones> m_coneBacks{};
    IntArray<engine::Sprite*, kCones> m_coneFronts{};

    int m_fillCount = 0;
};
