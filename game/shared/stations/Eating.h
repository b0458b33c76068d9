// The eating table every dish ends with: the finished dish on its plate
// (with the two chutney bowls beside it where the dish has them), the bite
// canvas, and the step at which every touch, wherever it lands, takes a
// bite. The bite itself and the ending are the canvas's.
//
//     constexpr Eating::Description kEating{kBites, kPlate, {{"Samosa.png", kSamosa, 0.9f}}};
//     m_eating.build(frame, kEating);  // then m_eating.serve() when the dish is ready
#pragma once

#include "engine/Geometry.h"
#include "shared/stations/BiteCanvas.h"

#include <cstddef>
#include <vector>

class ViewFrame;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Eating {
public:
    /// One picture of the finished dish: its file, design point and scale.
    struct Piece {
        const char* file = nullptr;
        engine::Vec2 at{};
        float scale = 1;
    };
    static constexpr int kMaxPieces = 3;

    /// The hand shows a bite: it slides from a design point to a piece.
    struct HandHint {
        engine::Vec2 from{};
        int toPiece = -1;  // -1: no hint
    };

    /// What differs from dish to dish.
    struct Description {
        int bites = 0;         // the touch that reaches it finishes the dish
        engine::Vec2 plate{};  // "bhel-plate.png", under the pieces
        /// The dish, bottom first; none: the view sets out its own dish
        /// (and no plate) and serves it with serve(dish).
        Piece pieces[kMaxPieces]{};
        HandHint hint{};
        bool chutneys = false;  // the two chutney bowls beside the plate
    };

    /// The plate, the dish, the hint and the chutneys of d (those it has),
    /// then the bite canvas; the bites are step's row of the view's table.
    /// Eating views log no touch end.
    void build(ViewFrame& frame, const Description& d, int step = 1);
    /// The dish of the description into the bite canvas, its pictures hidden.
    void serve();
    /// A dish of the view's own pictures into the bite canvas.
    void serve(const std::vector<engine::Node*>& dish, const engine::Node* plate = nullptr);

    /// Piece i of the description's dish.
    engine::Sprite* piece(int i) const { return m_pieces[static_cast<std::size_t>(i)]; }
    BiteCanvas& canvas() { return m_canvas; }
    const BiteCanvas& canvas() const { return m_canvas; }

private:
    BiteCanvas m_canvas;
    std::vector<engine::Sprite*> m_pieces;
    engine::Sprite* m_plate = nullptr;
};
