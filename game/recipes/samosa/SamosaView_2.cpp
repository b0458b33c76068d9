// Samosa, view 2: rolling, cutting, oiling and folding the wrappers.
#include "recipes/samosa/SamosaView_2.h"

#include "engine/Actions.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kDough{499, 394};
constexpr Vec2 kRollingPinHome{166, 392};
constexpr Vec2 kRollingPoint{518, 397};
constexpr Vec2 kToolHome{884, 286};  // where the knife and later the oil bowl stand
constexpr Vec2 kStrokeTop{507, 516};
constexpr Vec2 kStrokeBottom{507, 289};
constexpr Vec2 kCutPoints[] = {{503, 295}, {504, 227}, {505, 179}};
constexpr Vec2 kBrushStrokes[] = {{537, 656}, {529, 535}, {510, 415}};
constexpr Vec2 kRollingArea{380, 219};  // the pin's drop area's corner; 350 x 200 screen units

// Screen units.
constexpr Vec2 kRollingAreaSize{350, 200};
constexpr Vec2 kBrushOffset{28, 118};   // the brush beside the oil bowl
constexpr float kOffScreenRight = 600;  // where the tools wait, right of the tool home
constexpr Vec2 kPinOut{507, -100};      // the rolling pin leaves at the bottom
constexpr float kExitX = 1200;
constexpr float kRollingHint = 80;  // the hand strokes this far above and below the pin
constexpr float kFoldHint = 20;     // the hand lifts the dough's edge this far

constexpr int kRollingStrokes = 5;
constexpr float kRollFrame = 2.0f;  // seconds per picture of the rolled dough
constexpr int kRollPictures = 5;

// How each step's prop is tested when a touch begins.
struct StepTest {
    bool drag;     // false: a tap, handled at once
    bool visible;  // the prop must be visible
};
constexpr StepTest kSteps[] = {{true, true}, {false, false}, {true, true},
                               {true, true}, {false, true},  {false, true}};
}  // namespace

std::unique_ptr<SamosaView_2> SamosaView_2::create() {
    return buildLayer<SamosaView_2>();
}

std::unique_ptr<Scene> SamosaView_2::createScene() {
    return sceneWith<SamosaView_2>();
}

bool SamosaView_2::init() {
    frame.build(*this, kName);
    ViewFrame::Pictures pictures{"samosa.png", "SamosaView_2_Bg.png"};
    pictures.moreAppsYFromTop = true;
    pictures.moreAppsLast = true;
    pictures.order = ViewFrame::PictureOrder::DustTitleTable;
    frame.addCommonPictures(pictures);
    createProps();
    TouchOn();
    return true;
}

void SamosaView_2::createProps() {
    const float X = frame.POSX, Y = frame.POSY;
    m_board = frame.prop("SamosaView_2_Board.png", 493, 375);
    m_dough = frame.prop("SamosaView_2_rollDough_1.png", kDough);
    m_rollingPin = frame.prop("Common_rolling_pin_icon.png", kRollingPinHome);
    m_rollingPinInUse = frame.prop("Common_rolling_pin_use.png", kRollingPoint);
    m_rollingPinInUse->setVisible(false);
    frame.hintLayer->OneWayHint(0.3f, frame.at(kRollingPinHome), m_dough->getPosition());
    const Vec2 waiting{kToolHome.x * X + kOffScreenRight, kToolHome.y * Y};
    m_oilBowl = frame.prop("SamosaView_Oil.png", 0, 0);
    m_oilBowl->setPosition(waiting);
    m_oilBrush = frame.prop("SamosaView_OilBrush.png", 0, 0);
    m_oilBrush->setPosition(waiting + kBrushOffset);
    m_knife = frame.prop("Common_Knife_icon.png", 0, 0);
    m_knife->setPosition(waiting);
    frame.addMoreAppsButton();
    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { onTouchMoved(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
}

Sprite* SamosaView_2::propOfStep(int step) const {
    switch (step) {
        case 1:
            return m_rollingPin;
        case 2:
            return m_rollingPinInUse;
        case 3:
            return m_knife;
        case 4:
            return m_oilBrush;
        case 5:
        case 6:
            return m_dough;
        default:
            return nullptr;
    }
}

// --- touches -------------------------------------------------------------------

void SamosaView_2::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    const int step = frame.seqNo();
    Sprite* prop = propOfStep(step);
    if (!prop || frame.isDragging() || frame.isSuccessPending()) {
        return;
    }
    const StepTest& test = kSteps[step - 1];
    if (test.visible && !prop->isVisible()) {
        return;
    }
    if (test.drag) {
        frame.pickUp(prop, p, -1);
        return;
    }
    if (prop->numberOfRunningActions() > 0 || !prop->getBoundingBox().containsPoint(p)) {
        return;
    }
    if (step == 2) {
        roll();
    } else {
        fold(step);
    }
}

void SamosaView_2::onTouchMoved(Vec2 p) {
    if (!frame.dragged()) {
        return;
    }
    frame.follow(p);
    if (frame.seqNo() == 3) {
        m_knife->setTexture("Common_Knife_use.png");
    }
}

void SamosaView_2::onTouchEnded(Vec2 p) {
    frame.logTouch(p);
    if (!frame.dragged()) {
        return;
    }
    switch (frame.seqNo()) {
        case 1: {
            const Rect area(kRollingArea.x * frame.POSX, kRollingArea.y * frame.POSY, kRollingAreaSize.x,
                            kRollingAreaSize.y);
            const Vec2 home = frame.at(kRollingPinHome);
            if (frame.drop(p, area, moveTo(0.5, home))) {
                putRollingPinDown();
            }
            break;
        }
        case 3:
            if (dropOnDough(p)) {
                cut();
            }
            break;
        case 4:
            if (dropOnDough(p)) {
                oil();
            }
            break;
        default:
            break;
    }
}

bool SamosaView_2::dropOnDough(Vec2 p) {
    // The way home is never run: a miss does not reach drop().
    return m_dough->getBoundingBox().containsPoint(p) && frame.drop(p, *m_dough, delay(0));
}

// --- steps ---------------------------------------------------------------------

ActionPtr SamosaView_2::swapDough(const char* file) {
    return callFunc([this, file] { m_dough->setTexture(file); });
}

// Step 1: the pin lies down on the dough, ready to roll.
void SamosaView_2::putRollingPinDown() {
    m_rollingPin->setVisible(false);
    m_rollingPinInUse->setVisible(true);
    frame.after("changeSeqNo", 0.3f, [this] { changeSeqNo(); });
    const Vec2 pin = frame.at(kRollingPoint);
    frame.hintLayer->TwoWayHint(0.3f, pin + Vec2{0, kRollingHint}, pin - Vec2{0, kRollingHint});
}

// Step 2: five strokes up and down while the dough spreads over five
// pictures; the pin leaves and the knife comes in.
void SamosaView_2::roll() {
    frame.beginSuccess();
    frame.hintLayer->HideHandHint();
    const Vec2 top = frame.at(kStrokeTop);
    const Vec2 bottom = frame.at(kStrokeBottom);
    m_rollingPinInUse->runAction(
        sequence(repeat(sequence(moveTo(1, top), moveTo(1, bottom)), kRollingStrokes), delay(0.3),
                 moveTo(0.5, kPinOut)));
    std::vector<std::string> pictures;
    for (int i = 1; i <= kRollPictures; ++i) {
        pictures.push_back("SamosaView_2_rollDough_" + std::to_string(i) + ".png");
    }
    m_dough->runAction(animate(std::move(pictures), kRollFrame));
    frame.particleLayer->showParticle(m_dough->getPosition(), false, 10.1f);
    frame.after("changeSeqNo", 10.6f, [this] { changeSeqNo(); });
    const Vec2 toolHome = frame.at(kToolHome);
    m_knife->runAction(sequence(delay(10.6), moveTo(0.5, toolHome)));
    frame.hintLayer->OneWayHint(11.0f, toolHome, m_dough->getPosition());
}

// Step 3: three cuts down the sheet; the oil bowl and the brush come in.
void SamosaView_2::cut() {
    const Vec2 toolHome = frame.at(kToolHome);
    auto cutAt = [this](int i) { return moveTo(0.5, frame.at(kCutPoints[i])); };
    m_knife->runAction(
        sequence(cutAt(0), delay(0.2), cutAt(1), delay(0.2), cutAt(2), moveTo(0.5, {kExitX, toolHome.y})));
    m_dough->runAction(sequence(delay(1.3), swapDough("SamosaView_Cut_Dough.png"), delay(1.9),
                                swapDough("dough-cut copy 2.png")));
    m_oilBowl->runAction(sequence(delay(2), moveTo(0.5, toolHome)));
    m_oilBrush->runAction(sequence(delay(2), moveTo(0.5, toolHome + kBrushOffset)));
    frame.particleLayer->showParticle(m_knife->getPosition(), false, 1.8f);
    frame.hintLayer->OneWayHint(3.5f, toolHome, m_dough->getPosition());
    frame.after("changeSeqNo", 3.5f, [this] { changeSeqNo(); });
}

// Step 4: three brush strokes over the sheet, which turns over; brush and
// oil bowl leave.
void SamosaView_2::oil() {
    const float exitY = kToolHome.y * frame.POSY;
    m_dough->runAction(sequence(delay(0.2), swapDough("dough-cut-flip.png")));
    auto strokeAt = [this](int i) { return moveTo(0.5, frame.at(kBrushStrokes[i])); };
    m_oilBrush->runAction(sequence(strokeAt(0), delay(0.2), strokeAt(1), delay(0.2), strokeAt(2),
                                   moveTo(0.5, {kExitX, exitY})));
    frame.after("changeSeqNo", 1.0f, [this] { changeSeqNo(); });
    frame.particleLayer->showParticle(m_oilBrush->getPosition(), false, 1.8f);
    m_oilBowl->runAction(sequence(delay(1), moveTo(0.5, {kExitX, exitY})));
    frame.hintLayer->HideHandHint();
    const Vec2 dough = m_dough->getPosition();
    frame.hintLayer->OneWayHint(1.0f, dough, dough + Vec2{0, kFoldHint});
}

// Steps 5 and 6: each tap folds the sheet once; the second hands over.
void SamosaView_2::fold(int step) {
    frame.beginSuccess();
    frame.hintLayer->HideHandHint();
    if (step == 5) {
        m_dough->setTexture("SamosaView_Fold_1.png");
        frame.after("changeSeqNo", 0.5f, [this] { changeSeqNo(); });
        const Vec2 dough = m_dough->getPosition();
        frame.hintLayer->OneWayHint(0.5f, dough, dough + Vec2{0, kFoldHint});
    } else {
        m_dough->setTexture("SamosaView_Fold_2.png");
        frame.after("changeSeqNo", 1.5f, [this] { changeSeqNo(); });
    }
}
