// Pani puri, view 6: serving and eating. A spoon pours pani from the first
// bowl into each of the five puris, then from the second; each puri is then
// dipped into the large bowl. The served puris become one picture that the
// player eats bite by bite; the fourteenth bite ends the dish.
#pragma once

#include "engine/Layer.h"
#include "shared/IntArray.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Eating.h"

#include <cstdint>
#include <memory>

class PaniPuriView_6 : public engine::Layer {
    QCHEF_COOKING_VIEW(PaniPuriView_6);

    static constexpr int kPuris = 5;
    static constexpr int kPaniBowls = 3;
    static constexpr int kDipStep = 3;
    static constexpr int kEatStep = 4;
    static constexpr int kBites = 14;
    /// The opacity that marks a dipped puri.
    static constexpr std::uint8_t kDippedOpacity = 250;

    void moveNext() { eat(); }
    /// Bakes the served puris into the bite canvas and hides their pictures.
    void eat();

    /// Puri i (1..5): the shell, its masala and its two pani.
    struct Puri {
        engine::Sprite* shell = nullptr;
        engine::Sprite* masala = nullptr;
        engine::Sprite* paniFirst = nullptr;
        engine::Sprite* paniSecond = nullptr;
    };
    /// Pani bowl k (1..3).
    struct PaniBowl {
        engine::Sprite* back = nullptr;
        engine::Sprite* pani = nullptr;
        engine::Sprite* front = nullptr;
    };
    const Puri& puri(int i) const { return m_puris[i - 1]; }
    const PaniBowl& paniBowl(int k) const { return m_bowls[k - 1]; }
    engine::Sprite* plate() const { return m_plate; }
    engine::Sprite* puriSpoon() const { return m_puriSpoon; }
    int fillCount() const { return m_fillCount; }
    int selectedPuri() const { return m_selectedPuri; }
    /// True once eat has put the puris into the bite canvas.
    bool isServed() const { return m_eating.canvas().isDishInCanvas(); }

    BiteCanvas& biteCanvas() { return m_eating.canvas(); }

private:
    void createProps();
    void declareSteps();

    void serve(int bowlNo);
    void placePuri(int i, engine::Vec2 at);
    void carryPuri(int i, engine::Vec2 at);
    void returnPuri(int i);
    void dip(int i);
    void clearTable();

    int m_fillCount = 0;
    int m_selectedPuri = 0;

    engine::Sprite* m_plate = nullptr;
    engine::Sprite* m_puriSpoon = nullptr;
    IntArray<PaniBowl, kPaniBowls> m_bowls{};
    IntArray<Puri, kPuris> m_puris{};
    Eating m_eating;
};
