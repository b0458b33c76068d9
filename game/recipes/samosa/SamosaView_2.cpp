// Samosa, view 2: rolling, cutting, oiling and folding the wrappers.
#include "recipes/samosa/SamosaView_2.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kToolHome{884, 286};  // where the knife and later the oil bowl stand
constexpr Vec2 kCutPoints[] = {{503, 295}, {504, 227}, {505, 179}};
constexpr Vec2 kBrushStrokes[] = {{537, 656}, {529, 535}, {510, 415}};
constexpr Rolling::Description kRolling{kToolHome};  // the knife comes in after the rolling

// Screen units.
constexpr Vec2 kBrushOffset{28, 118};   // the brush beside the oil bowl
constexpr float kOffScreenRight = 600;  // where the tools wait, right of the tool home
constexpr float kExitX = 1200;
constexpr float kFoldHint = 20;  // the hand lifts the dough's edge this far

// An instant action: sprite takes the picture file (and its size).
ActionPtr swapPicture(Sprite* sprite, const char* file) {
    return callFunc([sprite, file] { sprite->setTexture(file); });
}

constexpr auto kPictures = ViewFrame::Pictures{"samosa.png"}
                               .on("SamosaView_2_Bg.png")
                               .moreAppsFromTop()
                               .moreAppsAfterProps()
                               .ordered(ViewFrame::PictureOrder::DustTitleTable);
}  // namespace

// The steps: the pin onto the board and the tap that rolls (the rolling
// board's), the knife and the brush onto the dough (a miss leaves them
// held), then two taps on the dough that fold it.
void SamosaView_2::declareSteps() {
    auto& steps = frame.steps;
    Sprite* dough = m_rolling.dough();
    auto shown = [](Sprite* prop) { return [prop](Vec2) { return prop->isVisible(); }; };
    m_rolling.addSteps(1, *m_knife, [this] { changeSeqNo(); });
    steps.at(3, m_knife)
        .keepZ()
        .only(shown(m_knife))
        .onto(*dough)
        .staysHeld()
        .onMoved([this](Vec2) { m_knife->setTexture("Common_Knife_use.png"); })
        .then([this](Vec2) { cut(); });
    steps.at(4, m_oilBrush).keepZ().only(shown(m_oilBrush)).onto(*dough).staysHeld().then([this](Vec2) {
        oil();
    });
    for (int step : {5, 6}) {
        steps.at(step, dough).tap().only(shown(dough)).then([this, step](Vec2) { fold(step); });
    }
}

bool SamosaView_2::init() {
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

void SamosaView_2::createProps() {
    m_rolling.build(frame, kRolling);
    const Vec2 waiting = frame.at(kToolHome) + Vec2{kOffScreenRight, 0};
    m_oilBowl = frame.prop("SamosaView_Oil.png", 0, 0);
    m_oilBowl->setPosition(waiting);
    m_oilBrush = frame.prop("SamosaView_OilBrush.png", 0, 0);
    m_oilBrush->setPosition(waiting + kBrushOffset);
    m_knife = frame.prop("Common_Knife_icon.png", 0, 0);
    m_knife->setPosition(waiting);
    frame.addMoreAppsButton();
    declareSteps();
    frame.listenToSteps();
}

// --- steps ---------------------------------------------------------------------

// Step 3: three cuts down the sheet; the oil bowl and the brush come in.
void SamosaView_2::cut() {
    Sprite* dough = m_rolling.dough();
    const Vec2 toolHome = frame.at(kToolHome);
    auto cutAt = [this](int i) { return moveTo(0.5, frame.at(kCutPoints[i])); };
    m_knife->runAction(
        sequence(cutAt(0), delay(0.2), cutAt(1), delay(0.2), cutAt(2), moveTo(0.5, {kExitX, toolHome.y})));
    dough->runAction(sequence(delay(1.3), swapPicture(dough, "SamosaView_Cut_Dough.png"), delay(1.9),
                              swapPicture(dough, "dough-cut copy 2.png")));
    m_oilBowl->runAction(sequence(delay(2), moveTo(0.5, toolHome)));
    m_oilBrush->runAction(sequence(delay(2), moveTo(0.5, toolHome + kBrushOffset)));
    frame.celebrate(m_knife->getPosition(), 1.8f, Particle::Accent::Puff);
    frame.hintLayer->OneWayHint(3.5f, toolHome, dough->getPosition());
    frame.after("changeSeqNo", 3.5f, [this] { changeSeqNo(); });
}

// Step 4: three brush strokes over the sheet, which turns over; brush and
// oil bowl leave.
void SamosaView_2::oil() {
    Sprite* dough = m_rolling.dough();
    const float exitY = frame.at(kToolHome).y;
    dough->runAction(sequence(delay(0.2), swapPicture(dough, "dough-cut-flip.png")));
    auto strokeAt = [this](int i) { return moveTo(0.5, frame.at(kBrushStrokes[i])); };
    m_oilBrush->runAction(sequence(strokeAt(0), delay(0.2), strokeAt(1), delay(0.2), strokeAt(2),
                                   moveTo(0.5, {kExitX, exitY})));
    frame.after("changeSeqNo", 1.0f, [this] { changeSeqNo(); });
    frame.celebrate(m_oilBrush->getPosition(), 1.8f, Particle::Accent::Sparks);  // the oil's gleam
    m_oilBowl->runAction(sequence(delay(1), moveTo(0.5, {kExitX, exitY})));
    frame.hintLayer->HideHandHint();
    const Vec2 at = dough->getPosition();
    frame.hintLayer->OneWayHint(1.0f, at, at + Vec2{0, kFoldHint});
}

// Steps 5 and 6: each tap folds the sheet once; the second hands over.
void SamosaView_2::fold(int step) {
    Sprite* dough = m_rolling.dough();
    frame.beginSuccess();
    frame.hintLayer->HideHandHint();
    if (step == 5) {
        dough->setTexture("SamosaView_Fold_1.png");
        frame.after("changeSeqNo", 0.5f, [this] { changeSeqNo(); });
        const Vec2 at = dough->getPosition();
        frame.hintLayer->OneWayHint(0.5f, at, at + Vec2{0, kFoldHint});
    } else {
        dough->setTexture("SamosaView_Fold_2.png");
        frame.after("changeSeqNo", 1.5f, [this] { changeSeqNo(); });
    }
}
