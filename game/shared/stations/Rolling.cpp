// The rolling board.
#include "shared/stations/Rolling.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kBoard{493, 375};
constexpr Vec2 kDough{499, 394};
constexpr Vec2 kPinHome{166, 392};
constexpr Vec2 kRollingPoint{518, 397};
constexpr Vec2 kStrokeTop{507, 516};
constexpr Vec2 kStrokeBottom{507, 289};
// The pin's drop area: corner in design points, size in screen units.
constexpr Rect kRollingArea{380, 219, 350, 200};

// Screen units.
constexpr Vec2 kPinOut{507, -100};  // the pin in use leaves at the bottom
constexpr float kRollingHint = 80;  // the hand strokes this far above and below the pin

constexpr int kStrokes = 5;
constexpr float kRollFrame = 2.0f;  // seconds per picture of the rolled dough
constexpr int kRollPictures = 5;
constexpr float kRolled = 10.6f;  // from the tap until the next step

std::string rolledDough(int n) {
    return "SamosaView_2_rollDough_" + std::to_string(n) + ".png";
}
}  // namespace

void Rolling::build(ViewFrame& frame, const Description& description) {
    m_frame = &frame;
    m_description = description;
    m_board = frame.prop("SamosaView_2_Board.png", kBoard);
    m_dough = frame.prop(rolledDough(1), kDough);
    m_pin = frame.prop("Common_rolling_pin_icon.png", kPinHome);
    m_pinInUse = frame.prop("Common_rolling_pin_use.png", kRollingPoint);
    m_pinInUse->setVisible(false);
    frame.hintLayer->OneWayHint(0.3f, frame.at(kPinHome), m_dough->getPosition());
}

void Rolling::addSteps(int first, Node& nextTool, std::function<void()> advance) {
    m_nextTool = &nextTool;
    m_advance = std::move(advance);
    auto& steps = m_frame->steps;
    steps.at(first, m_pin)
        .keepZ()
        .only([this](Vec2) { return m_pin->isVisible(); })
        .into(m_frame->rectAt(kRollingArea))
        .home(StepTable::slideTo(m_frame->at(kPinHome), 0.5))
        .then([this](Vec2) { putPinDown(); });
    steps.at(first + 1, m_pinInUse).tap().then([this](Vec2) { roll(); });
}

// The pin lies down on the dough, ready to roll.
void Rolling::putPinDown() {
    m_pin->setVisible(false);
    m_pinInUse->setVisible(true);
    m_frame->after("changeSeqNo", 0.3f, m_advance);
    const Vec2 pin = m_frame->at(kRollingPoint);
    m_frame->hintLayer->TwoWayHint(0.3f, pin + Vec2{0, kRollingHint}, pin - Vec2{0, kRollingHint});
}

// Five strokes up and down while the dough spreads; the pin leaves and the
// next tool comes in.
void Rolling::roll() {
    ViewFrame& frame = *m_frame;
    frame.beginSuccess();
    frame.hintLayer->HideHandHint();
    m_pinInUse->runAction(
        sequence(repeat(sequence(sounds::when(sounds::roll), moveTo(1, frame.at(kStrokeTop)),
                                 sounds::when(sounds::roll), moveTo(1, frame.at(kStrokeBottom))),
                        kStrokes),
                 delay(0.3), moveTo(0.5, kPinOut)));
    std::vector<std::string> pictures;
    for (int i = 1; i <= kRollPictures; ++i) {
        pictures.push_back(rolledDough(i));
    }
    m_dough->runAction(animate(std::move(pictures), kRollFrame));
    frame.celebrate(m_dough->getPosition(), 10.1f, Particle::Accent::Puff);  // a puff of flour
    frame.after("changeSeqNo", kRolled, m_advance);
    const Vec2 toolHome = frame.at(m_description.nextToolHome);
    m_nextTool->runAction(sequence(delay(kRolled), moveTo(0.5, toolHome)));
    frame.hintLayer->OneWayHint(11.0f, toolHome, m_dough->getPosition());
}
