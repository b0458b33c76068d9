// Vada pav, view 3: frying.
#include "recipes/vadapav/VadaPav_View_3.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/Screen.h"

using namespace engine;

namespace {
// Fixed points, design space; an OffsetPoint adds an unscaled offset.
constexpr OffsetPoint kPlatePoint{{844, 240}, {50, 0}};
constexpr OffsetPoint kBowlPoint{{506, 280}, {60, 30}};
constexpr OffsetPoint kBatterPoint{{524, 281}, {60, 30}};
// Screen units: how far right of their places the plate and the bowl wait.
constexpr Vec2 kWaiting{500, 0};
constexpr Vec2 kOffRight{600, 0};

// The frying: the vadas are dipped in the batter on the way into the pan.
constexpr Frying::Description describeFrying() {
    Frying::Description d;
    d.stove = Frying::usualStove();
    d.item = {"VadaPavView_Vada.png", {}, 8};
    d.items = VadaPav_View_3::kVadas;
    d.homes = Frying::kPlateOfFive;
    d.waiting = kWaiting;
    d.takenZ = 11;
    d.takenWhileMoving = true;
    d.into = Frying::IntoOil::DipInArea;
    d.dipArea = {492, 283, 150, 80};
    d.dipTop = {567, 370};
    d.dipBottom = {567, 266};
    d.fallsFromAbove = true;
    d.panSpots = Frying::kPanOfFive;
    d.panSpots[3].browning = 0.4;  // the fourth browns at half speed
    d.browning = "VadaPavView_FriedVada_";
    d.firstBrowning = 2;
    d.lastBrowning = 5;
    d.lastTouchOff = 2.2;
    d.spoon = {"Common_Fry_Spoon_Icon.png", {{1300, 251}, {}}, 8};
    d.spoonHome = {781, 251};
    d.servedShift = {-200, 0};  // the plate moved left
    d.nextStepTimer = "chnageSeqNo";
    d.countTimer = "changeVadaCount";
    return d;
}
constexpr Frying::Description kFrying = describeFrying();

ActionPtr slideInAfter(double wait, Vec2 to) {
    return sequence(delay(wait), moveTo(0.5, to));
}

constexpr auto kPictures = ViewFrame::Pictures{"vadapav.png"}.moreAppsAfterProps();
}  // namespace

// Oil, lighting, five dips, five servings.
void VadaPav_View_3::declareSteps() {
    Frying::Hooks hooks;
    hooks.nextStep = [this] { chnageSeqNo(); };
    hooks.countInOil = [this] { changeVadaCount(); };
    hooks.lit = [this] { bringBatter(); };
    // Behind the bowl's rim while it dips.
    hooks.intoOil = [this] { m_bowlFront->setLocalZOrder(10); };
    hooks.oneMoreInOil = [this] { hintToBatter(0.3f); };
    hooks.allInOil = [this] { batterAway(); };
    hooks.plate = m_plate;
    m_frying.declareSteps(1, std::move(hooks));
}

bool VadaPav_View_3::init() {
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

void VadaPav_View_3::createProps() {
    const float X = frame.POSX, Y = frame.POSY;
    // A sprite at a position in screen units.
    auto placed = [&](const char* file, Vec2 pos, int z, float scale) {
        return addSprite(*this, file, pos, z, scale * X, scale * Y);
    };

    m_frying.createStove(frame, kFrying);
    storeSetting("rectads", false);
    m_plate = placed("VadaPavView_plate.png", frame.at(kPlatePoint) + kWaiting, 0, 1);
    m_frying.createItems();
    m_bowlBack = placed("Common_Bowl_Back.png", frame.at(kBowlPoint) + kOffRight, 0, 0.8f);
    m_batter = placed("VadaPavView_batter_6.png", frame.at(kBatterPoint) + kOffRight, 2, 0.8f);
    m_bowlFront = placed("Common_Bowl_Front.png", frame.at(kBowlPoint) + kOffRight, 3, 0.8f);
    m_frying.createSpoon();
    frame.addMoreAppsButton();
    declareSteps();
    frame.listenToSteps();
}

void VadaPav_View_3::hintToBatter(float d) {
    frame.hintLayer->OneWayHint(d, frame.at(kPlatePoint), frame.at(kBatterPoint));
}

// The stove is lit: the batter bowl, the plate and the vadas come in.
void VadaPav_View_3::bringBatter() {
    const Vec2 bowl = frame.at(kBowlPoint);
    m_bowlBack->runAction(slideInAfter(1.2, bowl));
    m_bowlFront->runAction(slideInAfter(1.2, bowl));
    m_batter->runAction(slideInAfter(1.2, frame.at(kBatterPoint)));
    m_plate->runAction(slideInAfter(1.2, frame.at(kPlatePoint)));
    m_frying.itemsArrive(1.2);
    hintToBatter(1.2f);
}

// All five fried: bowl and batter leave right; the plate moves in where the
// bowl was.
void VadaPav_View_3::batterAway() {
    const Vec2 bowl = frame.at(kBowlPoint), batter = frame.at(kBatterPoint);
    const Vec2 plate = frame.at(kPlatePoint);
    m_bowlBack->runAction(moveTo(0.5, {bowl.x + 800, bowl.y}));
    m_bowlFront->runAction(moveTo(0.5, {bowl.x + 800, bowl.y}));
    m_batter->runAction(moveTo(0.5, {batter.x + 800, batter.y}));
    m_plate->runAction(moveTo(0.5, {plate.x - 200, plate.y}));
}
