// The eating table: the dish on its plate, the bite canvas and the bites.
#include "shared/stations/Eating.h"

#include "shared/ViewFrame.h"

using namespace engine;

namespace {
// Fixed points, design space: the two chutney bowls and the chutney in them.
constexpr Vec2 kChutneyBowls[] = {{819, 320}, {852, 201}};
constexpr Vec2 kChutneys[] = {{818, 340}, {852, 226}};
const char* const kChutneyFiles[] = {"chatani_1.png", "chatani_2.png"};
constexpr float kHintAfter = 0.3f;
}  // namespace

void Eating::build(ViewFrame& frame, const Description& d, int step) {
    m_pieces.clear();
    if (d.pieces[0].file) {
        m_plate = frame.prop("bhel-plate.png", d.plate);
        for (const Piece& piece : d.pieces) {
            if (piece.file) {
                m_pieces.push_back(frame.prop(piece.file, piece.at, 0, piece.scale));
            }
        }
    }
    if (d.hint.toPiece >= 0) {
        frame.hintLayer->OneWayHint(kHintAfter, frame.at(d.hint.from), piece(d.hint.toPiece)->getPosition());
    }
    if (d.chutneys) {
        for (const Vec2 bowl : kChutneyBowls) {
            frame.prop("Common_SauceBowl_Back.png", bowl);
        }
        for (int k = 0; k < 2; ++k) {
            frame.prop(kChutneyFiles[k], kChutneys[k]);
        }
        for (const Vec2 bowl : kChutneyBowls) {
            frame.prop("Common_SauceBowl_Front.png", bowl);
        }
    }
    m_canvas.create(frame);
    // Every touch bites, wherever it lands (the more-apps button too).
    const int bites = d.bites;
    frame.steps.at(step, nullptr).tap().then([this, &frame, bites](Vec2 p) {
        m_canvas.eatBite(p, bites, frame.background->getPosition());
    });
    frame.steps.logTouchWith([](Vec2) {});
}

void Eating::serve() {
    serve({m_pieces.begin(), m_pieces.end()}, m_plate);
}

void Eating::serve(const std::vector<Node*>& dish, const Node* plate) {
    m_canvas.drawDishIntoCanvas(dish, plate);
}
