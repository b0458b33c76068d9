// Pani puri, view 3: frying.
#include "recipes/panipuri/PaniPuriView_3.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/Screen.h"

using namespace engine;

namespace {
// Fixed points, design space; an OffsetPoint adds an unscaled offset.
constexpr Vec2 kOilHome{737, 306};
constexpr OffsetPoint kPlateHome{{844, 240}, {50, 0}};
// How far right of their places the plate and its puris wait, and how far
// left the plate moves for the lifting step (screen units).
constexpr float kPlateWaitingOffset = 500;
constexpr float kPlateShift = 200;

// The frying: the puris go in as soon as the finger reaches the oil.
constexpr Frying::Description describeFrying() {
    Frying::Description d;
    Frying::Stove& s = d.stove;
    s.bottle = {"Common_Oil_icon.png", {{0, 306}, {1200, 0}}, 0};
    s.bottleWait = 0.2;
    s.bottleHome = kOilHome;
    s.bottleRaised = true;
    s.oilOntoPanBack = true;
    s.bottleEasesHome = true;
    s.pourIn = 0.5;
    s.tilt = 0.3;
    s.pourHold = 1;
    s.pourRest = 0.2;
    s.pourExit = {{0, 306}, {1200, 0}};
    s.streamAfter = 0.7;
    s.pourCelebration = {211, 331};
    s.pourCelebrationAfter = 1.8;
    s.lighterAfter = 3;
    s.lighterSeconds = 1;
    s.hintLighter = true;
    s.lighterStepAfter = 3.0;
    s.lighter = {"Common_Lighter_Off.png", {{0, 285}, {1300, 0}}, 0};
    s.lighterHome = {736, 285};
    s.lightSound = "stove_burning.mp3";
    d.item = {"panipuri_puri.png", {}, 8};
    d.items = PaniPuriView_3::kPuris;
    d.homes = Frying::kPlateOfFive;
    d.waiting = {kPlateWaitingOffset, 0};
    d.takenZ = 11;
    d.itemSound = false;
    d.takenWhileMoving = true;
    d.into = Frying::IntoOil::ReachingOil;
    d.fallsFromAbove = true;
    d.panSpots = Frying::kPanOfFive;
    d.browning = "puri_fry_";
    d.firstBrowning = 1;
    d.lastBrowning = 2;
    d.lastTouchOff = 2.2;
    d.spoon = {"Common_Fry_Spoon_Icon.png", {{0, 285}, {1200, 0}}, 0};
    d.spoonHome = {736, 285};
    d.servedShift = {-kPlateShift, 0};
    d.countTimer = "changePuriCount";
    d.probeLast = true;
    return d;
}
constexpr Frying::Description kFrying = describeFrying();

constexpr auto kPictures = ViewFrame::Pictures{"panipuri.png"}
                               .ordered(ViewFrame::PictureOrder::DustTitleTable)
                               .moreAppsBefore(ViewFrame::MoreAppsAt::BeforeTable);
}  // namespace

// Oil, lighting, five puris into the oil, five lifted onto the plate.
void PaniPuriView_3::declareSteps() {
    Frying::Hooks hooks;
    hooks.nextStep = [this] { changeSeqNo(); };
    hooks.countInOil = [this] { changePuriCount(); };
    hooks.lit = [this] { bringPlate(); };
    hooks.allInOil = [this] {
        const Vec2 plate = frame.at(kPlateHome);
        m_plate->runAction(moveTo(0.5, {plate.x - kPlateShift, plate.y}));
    };
    hooks.plate = m_plate;
    m_frying.declareSteps(1, std::move(hooks));
    frame.steps.logTouchesNumbered("pos_cutting_use");
}

bool PaniPuriView_3::init() {
    frame.build(*this, kName, kPictures);
    frame.listenToSteps();
    scheduleUpdate();
    TouchOn();
    createProps();
    return true;
}

void PaniPuriView_3::createProps() {
    m_frying.createStove(frame, kFrying);
    frame.hintLayer->OneWayHint(0.3f, frame.at(kOilHome), m_frying.panBack()->getPosition());
    const Vec2 plate = frame.at(kPlateHome);
    m_plate = addSprite(*this, "VadaPavView_plate.png", {plate.x + kPlateWaitingOffset, plate.y}, 0,
                        frame.POSX, frame.POSY);
    m_frying.createItems();
    m_frying.createSpoon();
    declareSteps();
}

// The burner is lit: the plate with the raw puris slides in.
void PaniPuriView_3::bringPlate() {
    const Vec2 plate = frame.at(kPlateHome);
    m_plate->runAction(sequence(delay(1.2), moveTo(0.5, plate)));
    m_frying.itemsArrive(1.2);
    frame.hintLayer->OneWayHint(1.2f, plate, m_frying.panBack()->getPosition());
}
