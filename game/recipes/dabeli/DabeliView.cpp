// Dabeli: the whole dish in one view.
//
// Index (search for the [SECTION] names):
//   the fixed points, timings and the later phases' tools (top)
//   declareSteps: the step table, phases 1 to 8 by number, the tools of
//     phases 9 to 13 at step 9, eating at 10
//   init, createProps: every prop in drawing order, the later phases'
//     hidden until their phase
//   shared methods: tilt, letGo and the toppings' count
//   [SECTION] Phase 1 to 3: peeling, the potato onto its plate, mashing
//   [SECTION] Phase 4 to 8: chutney, masala, oil, the potato and the mix
//     into the pan
//   [SECTION] Phase 9 to 12: scooping the filling, the toppings, cutting and
//     filling the bun
//   [SECTION] Phase 13: frying on a stage of its own
//   [SECTION] Phase 14: eating
#include "recipes/dabeli/DabeliView.h"

#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/Hint.h"
#include "shared/Moves.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The one view whose frame departs from the usual: its hints under the
// panel, no dust over the background, the more-apps press leaves input on,
// any key leaves for the dish list, a cancelled touch is dropped.
constexpr ViewFrame::Options kFrameOptions{true, false, false, true, false};

// Phases 1 to 3, the potato peeled, on its plate and mashed: the shared
// layout, quiet, each mashing beat with the pick-up sound.
constexpr PeelAndMash::Description kPeelAndMash = [] {
    PeelAndMash::Description d;
    d.celebrates = false;
    d.mashBeatSound = "tool_pick_up.mp3";
    return d;
}();

// Areas: a lower-left design corner, width and height in screen units
// (LayoutFactors::rectAt).

// Fixed points, design space unless an offset says otherwise.
constexpr OffsetPoint kFirstHintFrom{{396, 572}, {0, -300}};
constexpr OffsetPoint kFirstHintTo{{396, 572}, {50, -300}};
constexpr Vec2 kTableCloth = kPeelAndMash.boardAt;  // where the board lay
constexpr float kPlateToMiddle = 250;               // screen units the plate carried the potato left
constexpr Vec2 kPotatoOnPlate{-10, 30};             // screen units, from the plate, as the station lays it
constexpr float kMashedExit = 2000;                 // screen units the mashed potato and its plate go left

constexpr Vec2 kOffRight{1500, 333};  // where the bowls and the pack wait
constexpr Vec2 kMixingBowlHome{513, 295};
constexpr Vec2 kChutneyStream{540, 430};
constexpr Vec2 kTurmericDust{530, 460};
constexpr Vec2 kChutneyDrops{563, 517};
constexpr Vec2 kOilDrops{303, 508};
constexpr float kFarAway = 15000;  // screen units: props waiting for a later phase
constexpr Vec2 kStoveHome{209, 250};
constexpr OffsetPoint kStoveWaits{kStoveHome, {kFarAway, 0}};
constexpr Vec2 kPanBuilt{261, 307};
constexpr OffsetPoint kPanWaits{kPanBuilt, {kFarAway, 0}};
constexpr Vec2 kPanHome{261, 326};
constexpr Vec2 kFlameInStove{254, 151};
constexpr Vec2 kFillingStart{15000, 188};
constexpr Vec2 kSaltStart{1500, 373};
constexpr Vec2 kSaltHome{941, 387};
constexpr Vec2 kOilBottleStart{1500, 278};
constexpr Vec2 kOilBottleHome{745, 278};
constexpr Vec2 kPotatoPlateStart{1500, 217};
constexpr Vec2 kPotatoPlateHome{775, 217};
constexpr Vec2 kFrySpoonStart{1500, 217};
constexpr Vec2 kFrySpoonHome{893, 210};
constexpr Vec2 kFallingToppingStart{1500, 217};

constexpr Vec2 kChutneyBowlHome{890, 256};
constexpr Vec2 kChutneyPour{603, 519};
constexpr Rect kChutneyArea{513, 295, 200, 200};
constexpr Vec2 kMasalaPackHome{144, 326};
constexpr Vec2 kMasalaPour{420, 519};
constexpr Rect kMasalaArea{500, 250, 300, 200};
constexpr float kMasalaAboveFinger = 30;  // screen units
constexpr Vec2 kOilPour{386, 457};
constexpr Vec2 kPanPour{386, 487};
constexpr Vec2 kPourExit{15000, 278};
constexpr Vec2 kMixingBowlWait{760, 245};
constexpr Vec2 kFallingPotato{301, 406};
constexpr Vec2 kFallingPotatoLands{270, 365};

constexpr Rect kScoopArea{290, 280, 100, 100};
constexpr Rect kScoopReleaseArea{290, 280, 1, 5};
constexpr Vec2 kScoopAt{487, 365};
constexpr Vec2 kScoopExit{926, 303};
constexpr Vec2 kFillingHome{240, 232};
constexpr Vec2 kRingPoint{290, 280};

constexpr Vec2 kToppingBowlHomes[DabeliView::kToppings] = {{856, 313}, {877, 182}, {669, 292}, {693, 177}};
constexpr Rect kToppingArea{290, 280, 200, 200};
constexpr Rect kToppingReleaseArea{290, 280, 100, 100};
constexpr Vec2 kToppingTilt{300, 433};
constexpr Vec2 kToppingFallFrom{256, 418};
constexpr Vec2 kToppingFallTo{245, 260};
constexpr Vec2 kOutOfPlay{1500, 1500};  // screen units

constexpr Vec2 kFillingGone{-300, 232};
constexpr Vec2 kBunBottom{558, 345};
constexpr Vec2 kBunTop{556, 352};
constexpr Vec2 kKnifeHome{175, 250};
constexpr Vec2 kPeanutMasala{557, 342};
constexpr Vec2 kFillingSpoonHome{149, 403};
constexpr Rect kKnifeArea{425, 231, 200, 150};
constexpr Rect kKnifeReleaseArea{435, 231, 200, 150};
constexpr Vec2 kCutFrom{418, 251};
constexpr Vec2 kCutTo{694, 233};
constexpr Vec2 kFillingBesideBun{185, 232};
constexpr Rect kSpoonArea{159, 225, 100, 80};
constexpr Vec2 kSpoonFrom{249, 366};
constexpr Vec2 kSpoonTo{440, 367};

// The frying stage.
constexpr Vec2 kScreenCentre{512, 384};
constexpr Vec2 kFryStove{210, 255};
constexpr Vec2 kFryFlame{255, 270};
constexpr Vec2 kLighterStart{1500, 278};
constexpr Vec2 kLighterHome{745, 278};
constexpr Vec2 kSpatulaHome{751, 342};
constexpr Vec2 kFryPlateStart{2000, 248};
constexpr Vec2 kDabeliStart{2000, 272};
constexpr Vec2 kSpatulaDummy{788, 248};
constexpr Rect kLighterArea{410, 148, 70, 80};
constexpr Vec2 kLighterAtStove{521, 147};
constexpr Vec2 kFryPlateHome{788, 248};
constexpr Vec2 kDabeliHome{793, 272};
constexpr Vec2 kDabeliHintTo{410, 300};
constexpr Rect kDabeliArea{244, 245, 70, 80};
constexpr Vec2 kDabeliInPan{276, 329};
constexpr float kDummyBehind = 65;  // screen units: the dummy trails the spatula
constexpr Vec2 kTurnFrom{406, 332};
constexpr Vec2 kSecondTurnExit{7511, 342};
constexpr float kServedShift = 260;  // screen units: the served dabeli moves left
constexpr OffsetPoint kFryPlateServed{kFryPlateHome, {-kServedShift, 0}};
constexpr OffsetPoint kDabeliServed{kDabeliHome, {-kServedShift, 0}};
constexpr OffsetPoint kEatHintFrom{kDabeliHome, {-200, 0}};

// Once in the pan the dabeli is drawn a touch see-through, and the spatula
// once it has turned it.
constexpr std::uint8_t kDabeliInPanOpacity = 249;
constexpr std::uint8_t kSpatulaTurnedOnce = 248;

const std::vector<std::string> kFlameFrames = {"Common_Fire_1.png", "Common_Fire_2.png", "Common_Fire_1.png",
                                               "Common_Fire_2.png", "Common_Fire_1.png", "Common_Fire_2.png",
                                               "Common_Fire_1.png", "Common_Fire_2.png"};
constexpr double kFlameFrameSeconds = 0.3;

// A tool of the later phases.
struct Tool {
    DabeliView::Held held;
    Rect reach;        // it works as soon as the finger carries it in here
    Rect keep;         // let go in here it stays; elsewhere it is back home at once
    Vec2 home;         // design point
    int carriedZ;      // while carried; < 0: left as it is
    int homeZ;         // back home; < 0: left as it is
    bool whileMoving;  // taken even while it moves
    bool hidesHint;    // taking it hides the hand hint
};
using H = DabeliView::Held;
constexpr Tool kBowlTools[DabeliView::kToppings] = {
    {H::Bowl1, kToppingArea, kToppingReleaseArea, kToppingBowlHomes[0], 5, 2, true, true},
    {H::Bowl2, kToppingArea, kToppingReleaseArea, kToppingBowlHomes[1], 5, 2, true, true},
    {H::Bowl3, kToppingArea, kToppingReleaseArea, kToppingBowlHomes[2], 5, 2, true, true},
    {H::Bowl4, kToppingArea, kToppingReleaseArea, kToppingBowlHomes[3], 5, 2, true, true},
};
constexpr Tool kFrySpoonTool{H::FrySpoon, kScoopArea, kScoopReleaseArea, kFrySpoonHome, -1, -1, false, true};
constexpr Tool kKnifeTool{H::Knife, kKnifeArea, kKnifeReleaseArea, kKnifeHome, 5, 2, true, true};
constexpr Tool kFillingSpoonTool{
    H::FillingSpoon, kSpoonArea, kSpoonArea, kFillingSpoonHome, 5, 2, true, true};
// The frying stage's: the hand hint runs on.
constexpr Tool kLighterTool{H::Lighter, kLighterArea, kLighterArea, kLighterHome, -1, -1, true, false};
constexpr Tool kDabeliTool{H::Dabeli, kDabeliArea, kDabeliArea, kDabeliHome, -1, -1, true, false};

// The later tools are put back by letGo, at once: the frame's way home for
// them does nothing.
StepTable::WayHome byLetGo() {
    return [] { return delay(0); };
}
}  // namespace

// The steps: the potato station's three (peel in four taps, the potato to
// the plate, mash), then chutney, masala, oil, the potato and the mix into
// the pan. From the ninth on seqNo stays at 9 while the tools of the later
// phases come into play one after the other (the frying spoon, the topping
// bowls, the knife, the filling spoon, then the frying stage's lighter,
// dabeli and spatula); eating is 10.
void DabeliView::declareSteps() {
    using Table = StepTable;
    auto& steps = frame.steps;
    steps.logTouchWith([](Vec2) {});  // this view logs no touch ends
    auto slideHome = [this](Vec2 home) { return Table::slideTo(frame.at(home), 0.5); };
    auto hideRing = [this](Vec2) { frame.hintLayer->HideRoundHint(); };
    auto hold = [this](Held tool) { return [this, tool](Vec2) { m_held = tool; }; };

    m_peelAndMash.addSteps(1, {[this] { changeSeqNo(); }, [this] { potatoOnPlate(); }, [this] { mashed(); }});
    steps.at(4, m_chutneyBowl)
        .raise(3)
        .into(frame.rectAt(kChutneyArea))
        .home(slideHome(kChutneyBowlHome))
        .onTaken(hideRing)
        .then([this](Vec2) { pourChutney(); });
    // The pack is drawn above the finger; the drop is judged by the finger.
    steps.at(5, m_masalaPack)
        .raise(3)
        .into(frame.rectAt(kMasalaArea))
        .home(slideHome(kMasalaPackHome))
        .onTaken(hideRing)
        .onMoved([this](Vec2 p) { m_masalaPack->setPosition(p.x, p.y + kMasalaAboveFinger); })
        .then([this](Vec2) { shakeMasala(); });
    steps.at(6, m_oilBottle).raise(3).onto(*m_pan).home(slideHome(kOilBottleHome)).then([this](Vec2) {
        pourOil();
    });
    steps.at(7, m_potatoPlate).raise(3).onto(*m_pan).home(slideHome(kPotatoPlateHome)).then([this](Vec2) {
        tipPotato();
    });
    steps.at(8, m_mixingBowl).raise(3).onto(*m_pan).home(slideHome(kMixingBowlWait)).then([this](Vec2) {
        tipMix();
    });

    // A tool of the later phases takes its step's condition and works as
    // soon as the finger carries it into reach; let go, letGo puts it back.
    // A tool taken by a touch anywhere stands on the background.
    auto tool = [&](Sprite* prop, const Tool& t, StepTable::Test when,
                    bool anywhere = false) -> StepTable::Row& {
        auto& row =
            (anywhere ? steps.at(kToolsSeqNo, frame.background).carrying(prop) : steps.at(kToolsSeqNo, prop))
                .raise(t.carriedZ)
                .only(std::move(when))
                .reachingArea(frame.rectAt(t.reach))
                .home(byLetGo())
                .onTaken(hold(t.held))
                .onMissed([this, prop, t](Vec2 p) { letGo(prop, p, t.keep, t.home, t.homeZ); })
                .repeatable();
        if (t.whileMoving) {
            row.evenWhileMoving();
        }
        if (!t.hidesHint) {
            row.keepHint();
        }
        return row;
    };
    // The higher number first where two bowls overlap; once every topping
    // is on they are on their way out.
    for (int bowl = kToppings; bowl >= 1; --bowl) {
        tool(m_toppingBowls[bowl - 1], kBowlTools[bowl - 1], [this](Vec2) {
            return !allToppingsOn();
        }).then([this, bowl](Vec2) { putTopping(bowl); });
    }
    // A spoon that has hidden after its scoop is out of play.
    tool(m_frySpoon, kFrySpoonTool, [this](Vec2) { return m_frySpoon->isVisible(); }).then([this](Vec2) {
        scoop();
    });
    // The spoon fills the bun once it is cut, and only once: a second fill
    // would build a second frying stage.
    tool(m_knife, kKnifeTool, [this](Vec2) { return m_bun == Bun::Whole; }).then([this](Vec2) { cutBun(); });
    tool(m_fillingSpoon, kFillingSpoonTool, [this](Vec2) { return m_bun == Bun::Cut; }).then([this](Vec2) {
        fillBun();
    });
    // The frying stage. The lighter is in hand from the start: until it is
    // first let go, a touch anywhere carries it (silently, unless the touch
    // is on it).
    auto always = [](Vec2) { return true; };
    tool(m_lighter, kLighterTool, always).then([this](Vec2) { lightStove(); });
    tool(
        m_lighter, kLighterTool, [this](Vec2) { return m_held == Held::Lighter; }, true)
        .silent()
        .then([this](Vec2) { lightStove(); });
    tool(m_dabeli, kDabeliTool, [this](Vec2) { return m_frying == Frying::NotInPan; }).then([this](Vec2) {
        dabeliIntoPan();
    });
    // The spatula turns the dabeli when the dummy it pushes ahead meets it;
    // let go anywhere else, it goes home. Unseen before the dabeli is in the
    // pan, it turns nothing.
    steps.at(kToolsSeqNo, m_spatula)
        .keepZ()
        .evenWhileMoving()
        .keepHint()
        .only([this](Vec2) { return m_frying == Frying::InPan || m_frying == Frying::TurnedOnce; })
        .anywhere()
        .onTaken(hold(Held::Spatula))
        .onMoved([this](Vec2 p) { pushSpatula(p); })
        .repeatable()
        .then([this](Vec2) { letGoSpatula(); });

    steps.at(kEatingSeqNo, nullptr).tap().then([this](Vec2 p) { biteAt(p); });
}

bool DabeliView::init() {
    frame.build(*this, kName, kFrameOptions);
    frame.addCommonPictures(
        ViewFrame::Pictures{"dabeli.png"}.moreAppsBefore(ViewFrame::MoreAppsAt::BeforeTable));
    createProps();
    return true;
}

Sprite* DabeliView::add(Node& parent, const std::string& file, Vec2 design, int z) {
    return addSprite(parent, file, frame.at(design), z, frame.POSX, frame.POSY);
}

void DabeliView::createProps() {
    const float X = frame.POSX, Y = frame.POSY;
    // Children at their parent's centre, unscaled.
    auto atCentre = [](Sprite* parent, const char* file, int z = 0) {
        const Size s = parent->getContentSize();
        return addSprite(*parent, file, {s.width / 2, s.height / 2}, z);
    };

    m_peelAndMash.build(frame, kPeelAndMash);
    m_peelAndMash.addMasher();
    frame.hintLayer->OneWayHint(0.3f, frame.at(kFirstHintFrom), frame.at(kFirstHintTo));

    m_mixingBowl = add(*this, "Common_Bowl_Back.png", kOffRight);
    m_chutneyInBowl = atCentre(m_mixingBowl, "DV_SmallChatni.png");
    m_chutneyInBowl->setScale(0);
    atCentre(m_mixingBowl, "Common_Bowl_Front.png", 10);
    m_chutneyStream = add(*this, "Dabeli_chataniFall.png", kChutneyStream, 5);
    m_chutneyStream->setScale(X, 2 * Y);
    m_chutneyStream->setVisible(false);
    m_masalaPack = add(*this, "DV_masala_item1.png", kOffRight);
    m_turmericDust = addChild(ParticleSystem::create("Turmeric.plist"), 2);
    m_turmericDust->setPosition(frame.at(kTurmericDust));
    m_turmericDust->setScale(X, Y);
    m_turmericDust->setDuration(2);
    m_turmericDust->stopSystem();
    m_chutneyBowl = add(*this, "Common_SauceBowl_Back.png", kOffRight);
    atCentre(m_chutneyBowl, "DV_SmallChatni.png");
    atCentre(m_chutneyBowl, "Common_SauceBowl_Front.png");
    m_chutneyDrops = addChild(ParticleSystem::create("milkParticle.plist"), 10);
    m_chutneyDrops->setPosition(frame.at(kChutneyDrops));
    m_chutneyDrops->setVisible(false);
    m_oilDrops = addChild(ParticleSystem::create("OilParticl.plist"), 10);
    m_oilDrops->setPosition(frame.at(kOilDrops));
    m_oilDrops->setScale(0.6f);
    m_oilDrops->setVisible(false);

    m_stove = add(*this, "Common_Stove.png", {});
    m_stove->setPosition(frame.at(kStoveWaits));
    Sprite* flame = addSprite(*m_stove, "Common_Fire_1.png", kFlameInStove);
    flame->runAction(repeatForever(animate(kFlameFrames, kFlameFrameSeconds)));
    m_pan = add(*this, "Common_Pan_Back.png", {});
    m_pan->setPosition(frame.at(kPanWaits));
    m_panContent = atCentre(m_pan, "Common_OilInPan.png");
    m_panContent->setScale(0);
    atCentre(m_pan, "Common_Pan_Front.png", 5);
    m_potatoFilling = add(*this, "potatoMasala.png", kFillingStart);
    m_salt = add(*this, "Common_salt.png", kSaltStart);
    m_oilBottle = add(*this, "Common_Oil_icon.png", kOilBottleStart);
    m_potatoPlate = add(*this, "potatoWithPlate.png", kPotatoPlateStart);
    m_frySpoon = add(*this, "Common_Fry_Spoon_Use.png", kFrySpoonStart);
    const Size spoon = m_frySpoon->getContentSize();
    m_spoonLoad =
        addSprite(*m_frySpoon, "potato-mix-plate.png", {spoon.width / 2 - 150, spoon.height / 2 - 50}, 5);
    m_spoonLoad->setVisible(false);
    createToppingBowls();
    m_fallingTopping = addChild(Sprite::createWithTexture(nullptr), 10);
    m_fallingTopping->setPosition(frame.at(kFallingToppingStart));
    m_fallingTopping->setScale(0.5f * X, 0.5f * Y);
    createLaterTools();
    declareSteps();
    frame.listenToSteps();
}

void DabeliView::createToppingBowls() {
    for (int i = 0; i < kToppings; ++i) {
        Sprite* bowl =
            addSprite(*this, "Common_SauceBowl_Back.png", {kFarAway, kFarAway}, 2, frame.POSX, frame.POSY);
        const Size s = bowl->getContentSize();
        addSprite(*bowl, numberedPicture("patatoDecore_", i + 1), {s.width / 2, s.height - 50}, 2);
        addSprite(*bowl, "Common_SauceBowl_Front.png", {s.width / 2, s.height - 68}, 3);
        m_toppingBowls[i] = bowl;
    }
}

// The banner and the more-apps button reach down to y 664 (design).
constexpr int kFryTopStrip = 110;

// The props of phases 11 to 13, created with the others so the step table
// holds them from the start; each waits hidden, the tools far away, until
// its phase shows it (createDabeliDecoration_items, dabelifry_create).
void DabeliView::createLaterTools() {
    const Vec2 away{kFarAway, kFarAway};
    auto hidden = [](Sprite* s) {
        s->setVisible(false);
        return s;
    };
    m_bunBottom = hidden(add(*this, numberedPicture("pav_Use_", 1), kBunBottom, 2));
    m_bunTop = hidden(add(*this, numberedPicture("pav_Use_", 2), kBunTop, 4));
    m_knife =
        hidden(addSprite(*this, "Common_Knife_icon.png", away, 2, 0.7f * frame.POSX, 0.7f * frame.POSY));
    m_knife->setFlippedX(true);
    m_peanutMasala = add(*this, "Pav-peanut.png", kPeanutMasala, 2);
    m_peanutMasala->setOpacity(0);
    m_fillingSpoon = addSprite(*this, "Common_Spoon.png", frame.at(kFillingSpoonHome), 2, 0.8f * frame.POSX,
                               0.8f * frame.POSY);
    m_fillingSpoon->setOpacity(0);

    // Phase 13's stage of its own.
    m_fryLayer = addChild(std::make_unique<Layer>(), 15);
    m_fryLayer->setVisible(false);
    Layer& L = *m_fryLayer;
    // The backdrop leaves the top strip clear, so the dish's banner and the
    // more-apps button of the scene underneath show through.
    Sprite* backdrop = add(L, "Common_Bg.png", kScreenCentre, 15);
    const Size full = backdrop->getContentSize();
    backdrop->setTextureRect(
        {0, kFryTopStrip, static_cast<int>(full.width), static_cast<int>(full.height) - kFryTopStrip});
    backdrop->setPosition(frame.at({kScreenCentre.x, (full.height - kFryTopStrip) / 2}));
    add(L, "Common_Table.png", kScreenCentre, 15);
    m_fryStove = add(L, "Common_Stove.png", kFryStove, 15);
    m_fryFlame = add(L, "Common_Fire_1.png", kFryFlame, 15);
    m_fryFlame->setOpacity(0);
    m_fryPan = add(L, "Common_Pan_Back.png", kPanBuilt, 15);
    const Size pan = m_fryPan->getContentSize();
    addSprite(*m_fryPan, "Common_OilInPan.png", {pan.width / 2, pan.height / 2})->setScale(0);
    addSprite(*m_fryPan, "Common_Pan_Front.png", {pan.width / 2, pan.height / 2}, 5);
    m_tableCloth = add(L, "Common_Table_Cloth.png", kTableCloth, 15);
    m_tableCloth->setOpacity(0);
    m_lighter = hidden(addSprite(L, "Common_Lighter_Off.png", away, 15, frame.POSX, frame.POSY));
    m_spatula = add(L, "Common_Fry_Spoon_Icon.png", kSpatulaHome, 16);
    m_spatula->setOpacity(0);
    m_fryPlate = add(L, "Common_plate.png", kFryPlateStart, 15);
    m_dabeli = hidden(addSprite(L, "dabeliFry_1.png", away, 15, frame.POSX, frame.POSY));
    m_spatulaDummy = add(L, "img_daveliFryDUmmy.png", kSpatulaDummy, 15);
    m_spatulaDummy->setOpacity(0);
}

// --- shared methods -----------------------------------------------------------

void DabeliView::complate_partical() {
    playSound("completion.mp3");
    m_completion = addChild(ParticleSystem::create("correct_shape8.plist"), 1000);
    m_completion->setPosition(frame.at(384, 512));
}

void DabeliView::masalaTextureChanges() {
    ++m_masalaStage;
    m_panContent->setTexture(numberedPicture("masala", m_masalaStage));
    if (m_masalaStage == 3) {
        m_panContent->setTexture("potato-mix-bowl.png");
    } else if (m_masalaStage == 4) {
        m_potatoFilling->setTexture("potatoMasala.png");
    } else if (m_masalaStage == 5 && m_bunTop) {
        m_bunTop->setTexture("pav_Use_3.png");
    }
}

void DabeliView::tilt(Sprite* prop, Vec2 pour, float angle, float hold, Vec2 exit) {
    prop->setPosition(frame.at(pour));
    prop->setRotation(angle);
    prop->runAction(sequence(delay(hold), rotateTo(0, 0), moveTo(0.5, frame.at(exit))));
}

bool DabeliView::allToppingsOn() const {
    for (bool done : m_decoDone) {
        if (!done) {
            return false;
        }
    }
    return true;
}

void DabeliView::letGo(Sprite* tool, Vec2 p, const Rect& keepArea, Vec2 home, int homeZ) {
    m_held = Held::Nothing;
    if (frame.rectAt(keepArea).containsPoint(p)) {
        return;
    }
    if (homeZ >= 0) {
        tool->setLocalZOrder(homeZ);
    }
    tool->setPosition(frame.at(home));
}

// [SECTION] Phase 1: peeling, four taps on the peeler: all the potato
// station's.

// [SECTION] Phase 2: the station takes the peeled potato onto the plate and
// brings the masher in; the hand shows the masher the way to the potato.
void DabeliView::potatoOnPlate() {
    const Vec2 plate = frame.at(kPeelAndMash.plateTarget);
    frame.hintLayer->OneWayHint(1.3f, frame.at(kPeelAndMash.masherHome), {plate.x - kPlateToMiddle, plate.y});
}

// [SECTION] Phase 3: while the station mashes, the potato and its plate are
// set to leave and the bowls and the masala pack to come in.
void DabeliView::mashed() {
    auto comeIn = [this](Sprite* s, float after, Vec2 to) {
        s->runAction(sequence(delay(after), easeBackIn(moveTo(0.5, frame.at(to)))));
    };
    comeIn(m_masalaPack, 6, kMasalaPackHome);
    comeIn(m_mixingBowl, 6.5f, kMixingBowlHome);
    comeIn(m_chutneyBowl, 6.5f, kChutneyBowlHome);
    const Vec2 gone = frame.at(kPeelAndMash.plateTarget) - Vec2{kMashedExit, 0};
    potato()->runAction(sequence(delay(5.5), moveTo(0.3, gone + kPotatoOnPlate)));
    plate()->runAction(sequence(delay(5.5), moveTo(0.5, gone)));
    const Vec2 bowl = frame.at(kMixingBowlHome);
    frame.hintLayer->OneWayHint(6.5f, m_chutneyBowl->getPosition(), bowl);
    frame.hintLayer->ShowRoundHint(7, bowl);
}

// [SECTION] Phase 4: the chutney is poured into the mixing bowl.
void DabeliView::pourChutney() {
    tilt(m_chutneyBowl, kChutneyPour, -45, 4, kChutneyBowlHome);
    frame.after("changeSeqNo", 4, [this] { changeSeqNo(); });
    m_chutneyStream->runAction(sequence(delay(0.5), show(), delay(3.2), hide()));
    m_chutneyDrops->runAction(sequence(show(), delay(4), hide()));
    m_chutneyInBowl->runAction(scaleTo(3.5, 0.5f * frame.POSX, 0.5f * frame.POSY));
    frame.after("complate_partical", 4, [this] { complate_partical(); });
    const Vec2 bowl = frame.at(kMixingBowlHome);
    frame.hintLayer->OneWayHint(4, m_masalaPack->getPosition(), bowl);
    frame.hintLayer->ShowRoundHint(4, bowl);
}

// [SECTION] Phase 5: the masala is shaken over the mixing bowl; the bowls
// leave and the stove, the pan, the salt and the oil come in.
void DabeliView::shakeMasala() {
    tilt(m_masalaPack, kMasalaPour, 45, 2, kMasalaPackHome);
    frame.after("changeSeqNo", 4, [this] { changeSeqNo(); });
    m_turmericDust->resetSystem();
    m_chutneyInBowl->setTexture("masala1.png");
    m_chutneyInBowl->runAction(scaleTo(2, frame.POSX, frame.POSY));
    frame.after("MasalaMixItemOut", 3.2f, [this] { MasalaMixItemOut(); });
    frame.after("complate_partical", 4, [this] { complate_partical(); });
    frame.after("masalaItemComeIn", 5, [this] { masalaItemComeIn(); });
    frame.hintLayer->OneWayHint(5, frame.at(kOilBottleHome), frame.at(kPanHome));
}

void DabeliView::MasalaMixItemOut() {
    auto out = [this](Node* s, float after, double seconds, Vec2 to) {
        s->runAction(sequence(delay(after), easeBackIn(moveTo(seconds, frame.at(to)))));
    };
    out(m_masalaPack, 2, 0.5, {1500, 326});
    out(m_mixingBowl, 1.5f, 0.5, {1500, 295});
    out(m_chutneyBowl, 1.8f, 0.5, {1500, 256});
    out(board(), 2.2f, 0, {1500, 256});
}

void DabeliView::masalaItemComeIn() {
    m_flameSound.start("stove_burning.mp3");
    auto in = [this](Node* s, float after, double seconds, Vec2 to) {
        s->runAction(sequence(delay(after), easeBackIn(moveTo(seconds, frame.at(to)))));
    };
    in(m_stove, 1, 0.1, kStoveHome);
    in(m_pan, 1, 0.1, kPanHome);
    in(m_salt, 1.5f, 0.5, kSaltHome);
    in(m_oilBottle, 2, 0.5, kOilBottleHome);
}

// [SECTION] Phase 6: oil into the pan.
void DabeliView::pourOil() {
    tilt(m_oilBottle, kOilPour, -45, 4, kPourExit);
    m_oilDrops->runAction(sequence(show(), delay(4), hide()));
    m_panContent->runAction(scaleTo(4, frame.POSX, frame.POSY));
    moves::simmer(*m_pan, m_panContent->getPosition(), 6, 2);
    frame.after("changeSeqNo", 4, [this] { changeSeqNo(); });
    frame.after("complate_partical", 4, [this] { complate_partical(); });
    const Vec2 plate = frame.at(kPotatoPlateHome);
    frame.hintLayer->OneWayHint(4, plate, frame.at(kPanHome));
    m_potatoPlate->runAction(sequence(delay(4), easeBackIn(moveTo(0.5, plate))));
}

// [SECTION] Phase 7: the mashed potato is tipped into the pan.
void DabeliView::tipPotato() {
    m_masalaStage = 1;
    m_panContent->setTexture("Daveli_potato.png");
    tilt(m_potatoPlate, kPanPour, -45, 4, kPourExit);
    frame.after("complate_partical", 4, [this] { complate_partical(); });
    frame.after("changeSeqNo", 4, [this] { changeSeqNo(); });
    frame.hintLayer->OneWayHint(4, frame.at(kPotatoPlateHome), frame.at(kPanHome));
    m_mixingBowl->runAction(sequence(delay(4), easeBackIn(moveTo(0.5, frame.at(kMixingBowlWait)))));
    m_fallingPotato = addSprite(*this, "Daveli_potato.png", frame.at(kFallingPotato), 15, 0.7f * frame.POSX,
                                0.7f * frame.POSY);
    m_fallingPotato->setRotation(-45);
    m_fallingPotato->runAction(sequence(delay(4), hide()));
}

// [SECTION] Phase 8: the chutney and masala mix is tipped into the pan; the
// frying spoon comes in.
void DabeliView::tipMix() {
    tilt(m_mixingBowl, kPanPour, -45, 4, kPourExit);
    frame.after("changeSeqNo", 4, [this] { changeSeqNo(); });
    frame.after("complate_partical", 4, [this] { complate_partical(); });
    const Vec2 spoon = frame.at(kFrySpoonHome);
    frame.hintLayer->OneWayHint(4, spoon, frame.at(kPanHome));
    m_potatoFilling->setTexture("Masala_plate.png");
    m_potatoFilling->runAction(sequence(delay(4), easeBackIn(moveTo(0.5, frame.at(kMixingBowlWait)))));
    m_frySpoon->runAction(sequence(delay(4), easeBackIn(moveTo(0.5, spoon))));
    m_masalaStage = 2;
    frame.after("masalaTextureChanges", 4, [this] { masalaTextureChanges(); });
    m_fallingPotato->setTexture("masala3.png");
    m_fallingPotato->setScale(0.9f * frame.POSX, 0.9f * frame.POSY);
    m_fallingPotato->setPosition(frame.at(kFallingPotato));
    m_fallingPotato->runAction(
        sequence(show(), moveTo(0.8, frame.at(kFallingPotatoLands)), rotateTo(0, 0), delay(3), hide()));
}

// [SECTION] Phase 9: the frying spoon scoops the filling out of the pan while
// the finger moves.
void DabeliView::scoop() {
    m_held = Held::Nothing;
    m_frySpoon->setPosition(frame.at(kScoopAt));
    m_frySpoon->runAction(
        sequence(delay(0.5), easeBackIn(moveTo(0.5, frame.at(kScoopExit))), delay(1), hide()));
    m_spoonLoad->setVisible(true);
    m_masalaStage = 3;
    frame.after("masalaTextureChanges", 2.1f, [this] { masalaTextureChanges(); });
    frame.after("dabeliPart3_Out", 2.1f, [this] { dabeliPart3_Out(); });
    frame.after("complate_partical", 1.2f, [this] { complate_partical(); });
}

void DabeliView::dabeliPart3_Out() {
    Engine::get().audio().stopAllEffects();
    auto out = [this](Node* s, float after, double seconds, Vec2 to) {
        s->runAction(sequence(delay(after), easeBackIn(moveTo(seconds, frame.at(to)))));
    };
    out(m_stove, 1, 0.1, {1500, 250});
    out(m_pan, 1, 0.1, {1500, 326});
    out(m_salt, 1, 0.1, {1500, 326});
    out(m_potatoFilling, 1.5f, 0.2, kFillingHome);
    for (int i = 0; i < kToppings; ++i) {
        out(m_toppingBowls[i], 2, 0.2, kToppingBowlHomes[i]);
    }
    const Size filling = m_potatoFilling->getContentSize();
    for (int i = 0; i < kToppings; ++i) {
        m_fillingToppings[i] = addSprite(*m_potatoFilling, numberedPicture("patatoDecoreUse_", i + 1),
                                         {filling.width / 2, filling.height - 47}, 2);
        m_fillingToppings[i]->setOpacity(0);
    }
    const Vec2 home = kToppingBowlHomes[0];
    frame.hintLayer->OneWayHint(0.3f, frame.at(home), frame.at(kFillingHome));
    frame.hintLayer->ShowRoundHint(1.5f, frame.at(kRingPoint));
}

// [SECTION] Phase 10: four toppings on the filling, dropped while the finger
// moves.
void DabeliView::putTopping(int bowl) {
    m_held = Held::Nothing;
    touch_off();
    m_decoDone[bowl - 1] = true;
    m_fallingTopping->setTexture(numberedPicture("patatoDecore_", bowl));
    m_fallingTopping->runAction(sequence(show(), moveTo(0, frame.at(kToppingFallFrom)),
                                         moveTo(0.5, frame.at(kToppingFallTo)), hide()));
    Sprite* b = m_toppingBowls[bowl - 1];
    const Vec2 home = kToppingBowlHomes[bowl - 1];
    b->setPosition(frame.at(kToppingTilt));
    b->setRotation(-45);
    b->runAction(sequence(delay(2), rotateTo(0, 0), moveTo(0.5, frame.at(home))));
    b->setLocalZOrder(2);
    m_fillingToppings[bowl - 1]->runAction(fadeTo(0.2, 255));
    frame.after("complate_partical", 2.2f, [this] { complate_partical(); });
    if (allToppingsOn()) {
        frame.hintLayer->HideRoundHint();
        frame.after("dabeliPart4_Out", 2.1f, [this] { dabeliPart4_Out(); });
    }
    frame.after("touch_oN", 3, [this] { touch_oN(); });
}

void DabeliView::dabeliPart4_Out() {
    m_potatoFilling->runAction(sequence(delay(1.5), easeBackIn(moveTo(0.2, frame.at(kFillingGone)))));
    for (Sprite* bowl : m_toppingBowls) {
        bowl->runAction(sequence(delay(2), easeBackIn(moveTo(0.2, kOutOfPlay))));
    }
    frame.after("createDabeliDecoration_items", 2.1f, [this] { createDabeliDecoration_items(); });
}

void DabeliView::createDabeliDecoration_items() {
    m_oilBottle->setPosition(kFarAway, kFarAway);
    board()->setTexture("Common_Table_Cloth.png");
    board()->setPosition(frame.at(kTableCloth));
    m_bunBottom->setVisible(true);
    m_bunTop->setVisible(true);
    m_knife->setPosition(frame.at(kKnifeHome));
    m_knife->setVisible(true);
}

// [SECTION] Phase 11: the knife cuts the bun while the finger moves.
void DabeliView::cutBun() {
    m_held = Held::Nothing;
    m_bun = Bun::Cut;
    touch_off();
    m_masalaStage = 4;
    m_knife->setLocalZOrder(2);
    m_knife->runAction(sequence(moveTo(0, frame.at(kCutFrom)), delay(0.2), moveTo(0.8, frame.at(kCutTo)),
                                hide(), moveTo(0.5, {kFarAway, kFarAway})));
    frame.after("masalaTextureChanges", 0.8f, [this] { masalaTextureChanges(); });
    frame.after("touch_oN", 2, [this] { touch_oN(); });
    frame.after("complate_partical", 2.2f, [this] { complate_partical(); });
    m_potatoFilling->runAction(sequence(delay(1.5), easeBackIn(moveTo(0.2, frame.at(kFillingBesideBun)))));
    m_fillingSpoon->runAction(sequence(delay(1.5), fadeTo(0, 255)));
}

// [SECTION] Phase 12: the filling spoon fills the bun while the finger moves.
void DabeliView::fillBun() {
    m_held = Held::Nothing;
    m_bun = Bun::Filled;
    touch_off();
    m_fillingSpoon->setLocalZOrder(2);
    m_fillingSpoon->setTexture("Common_Spoon_Masala.png");
    m_fillingSpoon->runAction(
        sequence(moveTo(0, frame.at(kSpoonFrom)), delay(0.2), moveTo(0.5, frame.at(kSpoonTo))));
    m_peanutMasala->runAction(sequence(delay(0.8), fadeTo(0, 255)));
    // Not a timer: the cut's celebration may still be pending under that key
    // (touches return 0.2 s before it), and the fill's would be lost.
    runAction(sequence(delay(2.2), callFunc([this] { complate_partical(); })));
    frame.after("touch_oN", 2, [this] { touch_oN(); });
    frame.after("dabelifry_create", 2.3f, [this] { dabelifry_create(); });
}

// [SECTION] Phase 13: frying on a stage of its own: the lighter to the stove,
// the dabeli into the pan, two turns with the spatula.
void DabeliView::dabelifry_create() {
    m_held = Held::Lighter;
    m_fryLayer->setVisible(true);
    m_lighter->setPosition(frame.at(kLighterStart));
    m_lighter->setVisible(true);
    m_lighter->runAction(sequence(delay(1), easeBackIn(moveTo(1, frame.at(kLighterHome)))));
    m_spatula->runAction(
        sequence(scaleTo(0.2, 0.9f * frame.POSX, 0.9f * frame.POSY), scaleTo(0.2, frame.POSX, frame.POSY)));
    m_dabeli->setPosition(frame.at(kDabeliStart));
    m_dabeli->setVisible(true);
    // The bite stamp and canvas sit just above the frying stage (equal z,
    // added later) and below the hints and the panel, as inside it.
    m_biteCanvas.create(frame, 15);
    frame.hintLayer->OneWayHint(1, frame.at(kLighterHome), frame.at(kFryFlame));
}

void DabeliView::fireLighrt_changeAnimation() {
    m_fryFlame->runAction(repeatForever(animate(kFlameFrames, kFlameFrameSeconds)));
}

void DabeliView::lightStove() {
    m_held = Held::Nothing;
    touch_off();
    m_flameSound.start("stove_burning.mp3");
    // Lit while it still slides in: the slide would bring it back over the
    // dabeli.
    m_lighter->stopAllActions();
    m_lighter->runAction(
        sequence(moveTo(0.2, frame.at(kLighterAtStove)), delay(0.5), moveTo(0.2, kOutOfPlay)));
    m_fryPlate->runAction(moveTo(0.5, frame.at(kFryPlateHome)));
    const Vec2 dabeli = frame.at(kDabeliHome);
    m_dabeli->runAction(moveTo(0.5, dabeli));
    frame.hintLayer->OneWayHint(0.5f, dabeli, frame.at(kDabeliHintTo));
    fireLighrt_changeAnimation();
    m_fryFlame->setOpacity(255);
    moves::simmer(*m_fryPan, {m_fryPan->getContentSize().width / 2, m_fryPan->getContentSize().height / 2}, 6,
                  0.5f);
    frame.after("touch_oN", 2, [this] { touch_oN(); });
}

void DabeliView::dabeliIntoPan() {
    m_held = Held::Nothing;
    m_frying = Frying::InPan;
    touch_off();
    m_dabeli->setOpacity(kDabeliInPanOpacity);
    m_sizzle.start("sizzle_loop.mp3");  // until the second turn stops every sound
    m_dabeli->runAction(moveTo(0.5, frame.at(kDabeliInPan)));
    m_spatula->setOpacity(255);
    frame.after("touch_oN", 2, [this] { touch_oN(); });
    m_dabeli->setTexture("dabeliFry_2.png");
}

bool DabeliView::spatulaMeetsDabeli() const {
    return m_spatulaDummy->getBoundingBox().intersectsRect(m_dabeli->getBoundingBox());
}

void DabeliView::pushSpatula(Vec2 p) {
    m_spatulaDummy->setPosition(p.x - kDummyBehind, p.y);
    if (!spatulaMeetsDabeli()) {
        return;
    }
    frame.endDrag();
    if (m_frying == Frying::InPan) {
        firstTurn();
    } else {
        secondTurn();
    }
}

void DabeliView::letGoSpatula() {
    m_held = Held::Nothing;
    if (!spatulaMeetsDabeli()) {
        m_spatula->setPosition(frame.at(kSpatulaHome));
    }
}

void DabeliView::firstTurn() {
    m_held = Held::Nothing;
    m_frying = Frying::TurnedOnce;
    touch_off();
    const Vec2 home = frame.at(kSpatulaHome);
    m_spatula->runAction(sequence(moveTo(0, frame.at(kTurnFrom)), delay(0.2), moveTo(0.2, home)));
    m_dabeli->runAction(jumpTo(0.2, frame.at(kDabeliInPan), 30, 1));
    m_dabeli->setTexture("dabeliFry_3.png");
    frame.hintLayer->OneWayHint(0.2f, home, m_dabeli->getPosition());
    frame.after("touch_oN", 2, [this] { touch_oN(); });
    m_spatula->setOpacity(kSpatulaTurnedOnce);
}

void DabeliView::secondTurn() {
    m_held = Held::Nothing;
    m_frying = Frying::Served;
    touch_off();
    Engine::get().audio().stopAllEffects();
    const Vec2 turn = frame.at(kTurnFrom);
    m_spatula->runAction(sequence(moveTo(0, turn), delay(0.2), moveTo(0.2, frame.at(kSecondTurnExit))));
    m_dabeli->runAction(sequence(moveTo(0.3, turn), delay(0.2), moveTo(0.2, frame.at(kDabeliHome))));
    m_dabeli->setTexture("dabeliFry_4.png");
    frame.after("touch_oN", 1, [this] { touch_oN(); });
    for (Sprite* s : {m_fryStove, m_fryFlame, m_fryPan}) {
        s->runAction(sequence(delay(2), moveTo(0, {kFarAway, kFarAway})));
    }
    m_tableCloth->runAction(sequence(delay(2), fadeTo(0, 255)));
    m_fryPlate->runAction(sequence(delay(2), moveTo(0.5, frame.at(kFryPlateServed))));
    const Vec2 served = frame.at(kDabeliServed);
    m_dabeli->runAction(sequence(delay(2), moveTo(0.5, served)));
    frame.jumpToStep(kEatingSeqNo);
    frame.hintLayer->OneWayHint(0.3f, frame.at(kEatHintFrom), served);
    frame.after("eat", 4, [this] { eat(); });
}

// [SECTION] Phase 14: eating, bite by bite.
void DabeliView::eat() {
    engine::logDebug("render texture");
    m_biteCanvas.drawDishIntoCanvas({m_dabeli}, m_fryPlate);
    engine::logDebug("visit");
}

void DabeliView::biteAt(Vec2 p) {
    m_biteCanvas.eatBite(p, kBites, frame.at(kScreenCentre));
}
