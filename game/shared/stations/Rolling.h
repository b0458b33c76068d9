// The rolling board of the wrapper and puri views: the dough on its board;
// the rolling pin is dragged onto the board and tapped, and rolls the dough
// out in five strokes while it spreads over five pictures; then the pin
// leaves and the view's next tool slides in.
#pragma once

#include "engine/Geometry.h"

#include <functional>

class ViewFrame;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Rolling {
public:
    /// What differs between the dishes.
    struct Description {
        engine::Vec2 nextToolHome;  // design point where the next tool stops
    };

    /// The board, the dough, the rolling pin and the pin in use (hidden),
    /// in that order, and the hint from the pin to the dough.
    void build(ViewFrame& frame, const Description& description);
    /// Steps first (the pin onto the board) and first + 1 (the tap that
    /// rolls); nextTool slides in once the dough is rolled, and advance (the
    /// view's changeSeqNo) ends each step.
    void addSteps(int first, engine::Node& nextTool, std::function<void()> advance);

    engine::Sprite* board() const { return m_board; }
    engine::Sprite* dough() const { return m_dough; }
    engine::Sprite* pin() const { return m_pin; }
    engine::Sprite* pinInUse() const { return m_pinInUse; }

private:
    void putPinDown();
    void roll();

    ViewFrame* m_frame = nullptr;
    Description m_description{};
    engine::Node* m_nextTool = nullptr;
    std::function<void()> m_advance;
    engine::Sprite* m_board = nullptr;
    engine::Sprite* m_dough = nullptr;
    engine::Sprite* m_pin = nullptr;
    engine::Sprite* m_pinInUse = nullptr;
};
