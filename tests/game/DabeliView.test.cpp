// The dabeli view driven as a player would, phase by phase from the peeler
// to the last bite; plus misses, props that are moving or belong to a later
// phase, the view's counters and the places where a prop could be taken a
// second time. Phases 1 to 3 are the potato station's: its driver checks them.
// Index: the fixture and its phase drivers (one per phase, ending with the
// touch that starts its success); the build and the play-through; misses
// and props not yet in play; each later tool (spoon, toppings, knife and
// filling spoon, the frying stage); eating and the keys.
#include "recipes/dabeli/DabeliView.h"

#include "engine/ParticleSystem.h"
#include "engine/RenderTarget.h"
#include "game/stations/PeelAndMashDriver.h"
#include "shared/EatingShow.h"
#include "shared/setting_penal.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Sprite;
using engine::Vec2;
using Held = DabeliView::Held;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (the factors are 1 on the headless screen).
constexpr Vec2 kPotatoStart{496, 272};
constexpr Vec2 kPeeler{450, 266};
constexpr Vec2 kPlateTarget{844, 240};
constexpr Vec2 kMasherTarget{213, 333};
constexpr Vec2 kChutneyBowlHome{890, 256};
constexpr Vec2 kInChutneyArea{600, 380};
constexpr Vec2 kMasalaPackHome{144, 326};
constexpr Vec2 kInMasalaArea{650, 350};
constexpr Vec2 kOilBottleHome{745, 278};
constexpr Vec2 kPotatoPlateHome{775, 217};
constexpr Vec2 kMixingBowlWait{760, 245};
constexpr Vec2 kPan{261, 326};
constexpr Vec2 kFrySpoonHome{893, 210};
constexpr Vec2 kInScoopArea{340, 330};
constexpr Vec2 kToppingHomes[] = {{856, 313}, {877, 182}, {669, 292}, {693, 177}};
constexpr Vec2 kInToppingArea{390, 380};
constexpr Vec2 kKnifeHome{175, 250};
constexpr Vec2 kInKnifeArea{500, 300};
constexpr Vec2 kFillingSpoonHome{149, 403};
constexpr Vec2 kInSpoonArea{200, 260};
constexpr Vec2 kLighterHome{745, 278};
constexpr Vec2 kInLighterArea{440, 190};
constexpr Vec2 kDabeliHome{793, 272};
constexpr Vec2 kInDabeliArea{270, 280};
constexpr Vec2 kSpatulaHome{751, 342};
constexpr Vec2 kTurnPoint{400, 329};  // the dummy then meets the dabeli in the pan
constexpr Vec2 kNowhere{700, 600};    // inside no target

struct DabeliViewTest : ::testing::Test, testing_support::GameFixture {
    DabeliView* view = nullptr;
    std::unique_ptr<testing_support::PeelAndMashDriver> potatoSteps;

    void SetUp() override {
        show(DabeliView::createScene());
        view = layer<DabeliView>();
        ASSERT_NE(view, nullptr);
        potatoSteps =
            std::make_unique<testing_support::PeelAndMashDriver>(*this, view->frame, view->peelAndMash());
    }

    int seqNo() const { return view->frame.seqNo(); }
    bool holds(DabeliView::Held tool) const { return view->held() == tool; }
    bool dragging() const { return view->frame.isDragging(); }
    Sprite* hand() const { return view->frame.hintLayer->hand(); }
    bool handParked() const { return hand()->getPosition() == view->frame.hintLayer->parked(); }
    bool inputOn() const { return engine.input().isEnabled(); }

    void waitUntil(const std::function<bool()>& done, const char* what) {
        for (int i = 0; i < 1200 && !done(); ++i) {
            frames(1);
        }
        ASSERT_TRUE(done()) << what;
    }
    void waitUntilStill(engine::Node* s) {
        waitUntil([s] { return s->numberOfRunningActions() == 0; }, "prop never came to rest");
    }
    // Still and on the screen: ready to be taken.
    void waitUntilOnScreen(engine::Node* s) {
        waitUntil([s] { return s->numberOfRunningActions() == 0 && s->getPositionX() < 1024; },
                  "prop never came in");
    }
    void waitForInput() {
        waitUntil([this] { return inputOn(); }, "input never came back");
    }

    // --- one phase each, ending with the touch that starts its success ------
    // Drags phase seqNo's prop (4 to 8) to to, once it is takeable.
    void dragStep(Vec2 to) {
        const int step = seqNo();
        engine::Node* prop = view->frame.propOfStep(step);
        waitUntilOnScreen(prop);
        drag(prop->getPosition(), to, 0.2);
    }
    Vec2 targetOf(int step) const {
        switch (step) {
            case 4:
                return kInChutneyArea;
            case 5:
                return kInMasalaArea;
            default:
                return kPan;
        }
    }
    void nextSeqNo() {
        const int from = seqNo();
        waitUntil([&] { return seqNo() == from + 1; }, "seqNo did not advance");
    }
    // The potato station's phases by its driver, then the view's own.
    void playToSeqNo(int last) {
        potatoSteps->playTo(std::min(last, 4));
        while (seqNo() < last) {
            dragStep(targetOf(seqNo()));
            nextSeqNo();
        }
    }
    void scoop() {
        waitUntilStill(view->frySpoon());
        drag(kFrySpoonHome, kInScoopArea, 0.2);
    }
    void putTopping(int bowl) {
        waitForInput();
        waitUntilStill(view->toppingBowl(bowl));
        drag(view->toppingBowl(bowl)->getPosition(), kInToppingArea, 0.2);
    }
    void playToToppings() {
        playToSeqNo(9);
        scoop();
        waitUntil(
            [this] {
                return view->toppingBowl(4)->numberOfRunningActions() == 0 &&
                       near(view->toppingBowl(4)->getPosition(), kToppingHomes[3]);
            },
            "bowls never came home");
    }
    void playToKnife() {
        playToToppings();
        for (int bowl = 1; bowl <= DabeliView::kToppings; ++bowl) {
            putTopping(bowl);
        }
        waitUntil([this] { return view->knife()->isVisible(); }, "no knife");
        waitForInput();
    }
    void cut() {
        waitForInput();
        drag(view->knife()->getPosition(), kInKnifeArea, 0.2);
    }
    void fill() {
        waitForInput();
        waitUntil([this] { return view->fillingSpoon()->getOpacity() == 255; }, "spoon never shown");
        drag(kFillingSpoonHome, kInSpoonArea, 0.2);
    }
    void playToFrying() {
        playToKnife();
        cut();
        fill();
        waitUntil([this] { return view->fryLayer()->isVisible(); }, "no frying stage");
        waitForInput();
        waitUntilStill(view->lighter());
    }
    void lightStove() { drag({100, 600}, kInLighterArea, 0.2); }
    void dabeliIntoPan() {
        waitForInput();
        waitUntilStill(view->dabeli());
        drag(kDabeliHome, kInDabeliArea, 0.2);
    }
    void turn() {
        waitForInput();
        waitUntilStill(view->spatula());
        drag(kSpatulaHome, kTurnPoint, 0.2);
    }
    void playToEating() {
        playToFrying();
        lightStove();
        dabeliIntoPan();
        turn();
        turn();
    }
};

TEST_F(DabeliViewTest, BuildsWithThePotatoReadyAndTheLaterPropsOffScreen) {
    EXPECT_EQ(seqNo(), 1);
    EXPECT_FALSE(dragging());
    EXPECT_EQ(view->masalaStage(), 0);
    EXPECT_EQ(view->biteCount(), 0);
    EXPECT_FALSE(view->fryLayer()->isVisible());
    EXPECT_FALSE(engine.settings().getBool("rectads", true));
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(logged("backDustyParticles"));
    // Hint layer, settings panel, particle layer, in that order, before any prop.
    const auto& kids = view->getChildren();
    EXPECT_EQ(kids[0].get(), view->frame.hintLayer);
    EXPECT_EQ(static_cast<void*>(kids[1].get()), static_cast<void*>(view->frame.settingsPanel));
    EXPECT_EQ(kids[2].get(), view->frame.particleLayer);

    potatoSteps->checkBuilt();
    // The dish's own numbers, as the station's description gives them.
    EXPECT_EQ(view->potatoStage(), 1);
    EXPECT_EQ(potatoSteps->strokes(), DabeliView::kPeelStrokes);
    EXPECT_EQ(picture(view->potato()), "VadapavView_Potato_1.png");
    EXPECT_TRUE(near(view->potato()->getPosition(), kPotatoStart));
    EXPECT_TRUE(near(view->peeler()->getPosition(), kPeeler));
    EXPECT_TRUE(near(potatoSteps->pose(1), {439, 306}));
    EXPECT_TRUE(near(view->plate()->getPosition(), {1300, 240}));
    EXPECT_TRUE(near(view->masher()->getPosition(), {-300, 333}));
    EXPECT_TRUE(near(potatoSteps->plateTarget(), kPlateTarget));
    EXPECT_TRUE(near(potatoSteps->masherHome(), kMasherTarget));
    for (Sprite* offRight : {view->mixingBowl(), view->masalaPack(), view->chutneyBowl()}) {
        EXPECT_TRUE(near(offRight->getPosition(), {1500, 333}));
    }
    EXPECT_GT(view->stove()->getPositionX(), 15000);
    EXPECT_GT(view->pan()->getPositionX(), 15000);
    EXPECT_FLOAT_EQ(view->chutneyInBowl()->getScale(), 0);
    EXPECT_FLOAT_EQ(view->panContent()->getScale(), 0);
    EXPECT_FALSE(view->spoonLoad()->isVisible());
    for (int bowl = 1; bowl <= DabeliView::kToppings; ++bowl) {
        EXPECT_TRUE(near(view->toppingBowl(bowl)->getPosition(), {15000, 15000}));
        EXPECT_EQ(view->toppingBowl(bowl)->getLocalZOrder(), 2);
    }

    // The first hint: from the potato 50 to the right, after 0.3 s.
    seconds(0.25);
    EXPECT_TRUE(handParked());
    frames(5);
    EXPECT_FALSE(handParked());
    EXPECT_NEAR(hand()->getPositionY(), 272, 0.5);
}

// The later phases' tools are in the table from the start but wait hidden
// and out of reach: at the frying spoon's phase, drags from their homes into
// their areas neither cut the bun, light the stove nor fry the dabeli.
TEST_F(DabeliViewTest, TheLaterToolsCannotBeTakenBeforeTheirPhaseShowsThem) {
    playToSeqNo(9);
    waitUntilStill(view->frySpoon());
    const int stage = view->masalaStage();
    for (const auto& [from, to] :
         {std::pair{kKnifeHome, kInKnifeArea}, std::pair{kLighterHome, kInLighterArea},
          std::pair{kDabeliHome, kInDabeliArea}}) {
        drag(from, to, 0.2);
        EXPECT_TRUE(holds(Held::Nothing)) << from.x;
    }
    EXPECT_EQ(view->masalaStage(), stage);  // a cut bun would be at 4
    EXPECT_EQ(traced("sound", "stove_burning.mp3"), 0);
    EXPECT_FALSE(view->knife()->isVisible());
    EXPECT_FALSE(view->fryLayer()->isVisible());
    EXPECT_TRUE(near(view->frySpoon()->getPosition(), kFrySpoonHome));
}

TEST_F(DabeliViewTest, PhasesOneToEightAdvanceOnTimeAndLeaveTheirProps) {
    // Peeled: pictures 2 to 5; the potato and the board moved 150 left.
    potatoSteps->checkPeeling();
    EXPECT_EQ(view->potatoStage(), 5);
    EXPECT_EQ(picture(view->potato()), "VadapavView_Potato_5.png");
    EXPECT_TRUE(near(view->potato()->getPosition(), {346, 272}));
    EXPECT_TRUE(near(view->board()->getPosition(), {376, 246}));
    potatoSteps->checkPotatoToPlate();
    EXPECT_TRUE(near(view->potato()->getPosition(), {584, 270}));
    EXPECT_TRUE(near(view->plate()->getPosition(), {594, 240}));
    // The hand shows the masher, home 0.3 s, the way to the potato on its plate.
    EXPECT_TRUE(near(hand()->getPosition(), kMasherTarget + (Vec2{594, 240} - kMasherTarget) * 0.15f));
    // Five mashes, each with the pick-up sound; the mashed potato and its
    // plate have left to the left.
    potatoSteps->checkMashing();
    EXPECT_EQ(view->potatoStage(), 10);
    EXPECT_EQ(picture(view->potato()), "VadapavView_Potato_10.png");
    EXPECT_TRUE(near(view->masher()->getPosition(), {1300, 411}));
    EXPECT_TRUE(near(view->potato()->getPosition(), {844 - 2010, 270}));
    EXPECT_TRUE(near(view->plate()->getPosition(), {844 - 2000, 240}));

    // Frames from the touch that starts a phase's success to its changeSeqNo.
    constexpr int kPhaseFrames = 240;
    for (int step = 4; step <= 8; ++step) {
        ASSERT_EQ(seqNo(), step);
        dragStep(targetOf(step));
        EXPECT_FALSE(dragging()) << step;
        frames(kPhaseFrames - 1);
        ASSERT_EQ(seqNo(), step) << "phase " << step << " advanced early";
        frames(1);
        ASSERT_EQ(seqNo(), step + 1) << "phase " << step << " did not advance on time";
        switch (step) {
            case 4:
                EXPECT_FLOAT_EQ(view->chutneyInBowl()->getScale(), 0.5f);
                break;
            case 5:
                EXPECT_EQ(picture(view->chutneyInBowl()), "masala1.png");
                EXPECT_FLOAT_EQ(view->chutneyInBowl()->getScale(), 1.0f);
                break;
            case 6:  // the oil grew from nothing to full scale over the pour
                EXPECT_FLOAT_EQ(view->panContent()->getScale(), 1.0f);
                EXPECT_EQ(picture(view->panContent()), "Common_OilInPan.png");
                break;
            case 7:
                EXPECT_EQ(view->masalaStage(), 1);
                EXPECT_EQ(picture(view->panContent()), "Daveli_potato.png");
                break;
            case 8:  // masala3 then at once the mix in the pan
                EXPECT_EQ(view->masalaStage(), 3);
                EXPECT_EQ(picture(view->panContent()), "potato-mix-bowl.png");
                EXPECT_EQ(picture(view->potatoFilling()), "Masala_plate.png");
                break;
            default:
                break;
        }
    }
    EXPECT_EQ(traced("sound", "potato_peel.mp3"), 4);
    EXPECT_GE(traced("sound", "completion.mp3"), 5);
    // The chutney bowl and the pack went back to their places after pouring,
    // then left with the other bowl; the stove, pan, salt and oil came in.
    EXPECT_GE(view->chutneyBowl()->getPositionX(), 1500);
    EXPECT_GE(view->masalaPack()->getPositionX(), 1500);
    EXPECT_TRUE(near(view->stove()->getPosition(), {209, 250}));
    EXPECT_TRUE(near(view->pan()->getPosition(), kPan));
    EXPECT_GE(view->oilBottle()->getPositionX(), 15000);
}

TEST_F(DabeliViewTest, PlaysThroughFromThePeelerToTheLastBite) {
    playToSeqNo(9);
    scoop();
    EXPECT_TRUE(view->spoonLoad()->isVisible());
    EXPECT_FALSE(holds(Held::FrySpoon));
    seconds(2.1);
    EXPECT_EQ(view->masalaStage(), 4);
    EXPECT_EQ(picture(view->panContent()), "masala4.png");
    EXPECT_EQ(picture(view->potatoFilling()), "potatoMasala.png");
    seconds(2.5);
    EXPECT_TRUE(near(view->potatoFilling()->getPosition(), {240, 232}));
    EXPECT_GE(view->stove()->getPositionX(), 1500);

    for (int bowl = 1; bowl <= DabeliView::kToppings; ++bowl) {
        EXPECT_EQ(view->toppingOnFilling(bowl)->getOpacity(), 0);
        putTopping(bowl);
        EXPECT_TRUE(view->decoDone(bowl));
        EXPECT_FALSE(inputOn());  // three seconds without touches
        seconds(0.3);
        EXPECT_EQ(view->toppingOnFilling(bowl)->getOpacity(), 255);
    }
    waitUntil([this] { return view->knife()->isVisible(); }, "no knife");
    EXPECT_EQ(picture(view->board()), "Common_Table_Cloth.png");
    EXPECT_LT(view->potatoFilling()->getPositionX(), 0);

    cut();
    EXPECT_EQ(view->masalaStage(), 4);
    seconds(0.9);
    EXPECT_EQ(view->masalaStage(), 5);
    EXPECT_EQ(picture(view->bunTop()), "pav_Use_3.png");
    fill();
    EXPECT_EQ(picture(view->fillingSpoon()), "Common_Spoon_Masala.png");
    seconds(0.9);
    EXPECT_EQ(view->peanutMasala()->getOpacity(), 255);
    waitUntil([this] { return view->fryLayer()->isVisible(); }, "no frying stage");
    EXPECT_TRUE(holds(Held::Lighter));

    waitForInput();
    waitUntilStill(view->lighter());
    lightStove();
    EXPECT_EQ(view->fryFlame()->getOpacity(), 255);
    EXPECT_EQ(traced("loop", "stove_burning.mp3"), 2);  // each lit stove until its phase stops every sound
    EXPECT_EQ(traced("loop", "sizzle_loop.mp3"), 0);
    dabeliIntoPan();
    EXPECT_EQ(traced("loop", "sizzle_loop.mp3"), 1);
    EXPECT_EQ(view->dabeli()->getOpacity(), 249);
    EXPECT_EQ(view->spatula()->getOpacity(), 255);
    EXPECT_EQ(picture(view->dabeli()), "dabeliFry_2.png");
    turn();
    EXPECT_EQ(picture(view->dabeli()), "dabeliFry_3.png");
    EXPECT_EQ(view->spatula()->getOpacity(), 248);
    EXPECT_EQ(seqNo(), 9);
    turn();
    EXPECT_EQ(picture(view->dabeli()), "dabeliFry_4.png");
    EXPECT_EQ(seqNo(), DabeliView::kEatingSeqNo);

    seconds(4);
    EXPECT_TRUE(logged("render texture"));
    EXPECT_TRUE(logged("visit"));
    EXPECT_FALSE(view->dabeli()->isVisible());
    EXPECT_EQ(view->tableCloth()->getOpacity(), 255);
    // The frying stage's backdrop leaves the banner and the more-apps button
    // of the scene underneath in view.
    for (const auto& c : view->fryLayer()->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(c.get());
        if (s && picture(s) == "Common_Bg.png") {
            EXPECT_LT(s->getBoundingBox().maxY(), view->frame.moreAppsButton->getBoundingBox().minY());
            EXPECT_EQ(s->getBoundingBox().minY(), 0);
        }
    }
    for (const auto& c : view->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(c.get());
        if (s && picture(s) == "dabeli.png") {
            EXPECT_GT(s->getBoundingBox().minY(), 768 - 110 - 1);
        }
    }
    const Vec2 served{533, 272};
    EXPECT_TRUE(near(view->dabeli()->getPosition(), served));
    engine::RenderTarget* canvas = view->biteTarget();
    // Over the dabeli's box, not the screen.
    const engine::Rect area = canvas->area(), dabeli = view->dabeli()->getBoundingBox();
    EXPECT_TRUE(area.containsPoint(dabeli.origin) && area.containsPoint({dabeli.maxX(), dabeli.maxY()}));
    EXPECT_LT(area.size.width * area.size.height, 1024 * 768 / 8);
    seconds(0.6);  // the served dish has dropped onto the plate and come to rest
    EXPECT_TRUE(
        near(canvas->getPosition(), {area.minX() + area.size.width / 2, area.minY() + area.size.height / 2}));
    EXPECT_GT(canvas->pixelAt(served).a, 0);

    // Four bites: the first erases under the stamp; the fourth ends the dish.
    tap(served);
    EXPECT_EQ(canvas->pixelAt(served).a, 0);
    tap({500, 280});
    tap({560, 260});
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 0);
    tap({540, 290});
    EXPECT_FALSE(canvas->isVisible());
    EXPECT_EQ(view->biteCount(), 0);
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 1);
    frames(1);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 1);
    EXPECT_EQ(view->frame.settingsPanel->button(2)->getTag(), setting_penal::kActiveTag);
    // Every further fourth tap repeats the ending.
    for (int i = 0; i < 4; ++i) {
        tap(kNowhere);
    }
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 2);
}

TEST_F(DabeliViewTest, AMissSendsThePropBackOnItsWayAndKeepsThePhase) {
    potatoSteps->checkMisses();  // phases 2 and 3
    // Where each later phase's prop waits, and where a miss sends it (design space).
    const Vec2 homes[] = {kChutneyBowlHome, kMasalaPackHome, kOilBottleHome, kPotatoPlateHome,
                          kMixingBowlWait};
    for (int step = 4; step <= 8; ++step) {
        playToSeqNo(step);
        engine::Node* prop = view->frame.propOfStep(step);
        waitUntilOnScreen(prop);
        hand()->stopAllActions();
        hand()->setPosition(view->frame.hintLayer->parked());
        drag(prop->getPosition(), kNowhere, 0.2);
        EXPECT_FALSE(dragging()) << step;
        // Back in 0.5 s, linearly: half way after 0.25 s.
        seconds(0.25);
        const Vec2 home = homes[step - 4];
        EXPECT_NEAR(prop->getPositionX(), (kNowhere.x + home.x) / 2, 2) << step;
        seconds(0.3);
        EXPECT_TRUE(near(prop->getPosition(), home)) << step;
        EXPECT_EQ(seqNo(), step);
        seconds(1);
        EXPECT_TRUE(handParked()) << "no new hint after a miss, phase " << step;
        // The phase is still there to be done.
        dragStep(targetOf(step));
        nextSeqNo();
    }
}

TEST_F(DabeliViewTest, OnlyTheCurrentPhasesPropCanBeTakenAndOnlyWhenStill) {
    // Phases 1 to 3: the peeler takes four strokes and no tap while it
    // slides; the potato is taken once, never while a success runs.
    potatoSteps->checkOnlyStillPropsTaken();
    EXPECT_EQ(traced("sound", "potato_peel.mp3"), DabeliView::kPeelStrokes);
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 1);
    playToSeqNo(4);
    // Phase 4: the masala pack waits on screen for phase 5.
    waitUntilStill(view->masalaPack());
    down(kMasalaPackHome);
    EXPECT_FALSE(dragging());
    up(kMasalaPackHome);
    // The chutney bowl taken and missed is on its way home: not takeable.
    drag(kChutneyBowlHome, kNowhere, 0.1);
    frames(5);
    down(view->chutneyBowl()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->chutneyBowl()->getPosition());
    dragStep(kInChutneyArea);
    nextSeqNo();
    // In phase 5 the pack is drawn 30 above the finger; the drop uses the finger.
    waitUntilStill(view->masalaPack());
    down(kMasalaPackHome);
    move({600, 230});
    EXPECT_TRUE(near(view->masalaPack()->getPosition(), {600, 260}));
    up({600, 240});  // below the area although the pack is inside it
    EXPECT_EQ(seqNo(), 5);
    waitUntilStill(view->masalaPack());
    // Poured; the pack rests at its place 1.5 s before the phase changes.
    dragStep(kInMasalaArea);
    seconds(2.6);
    ASSERT_EQ(view->masalaPack()->numberOfRunningActions(), 0);
    const int pickUps = traced("sound", "tool_pick_up.mp3");
    down(kMasalaPackHome);
    EXPECT_FALSE(dragging());
    up(kMasalaPackHome);
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), pickUps);
}

TEST_F(DabeliViewTest, TheFryingSpoonScoopsOnceWhileTheFingerMoves) {
    playToSeqNo(8);
    EXPECT_TRUE(near(view->frySpoon()->getPosition(), {1500, 217}));
    dragStep(kPan);
    frames(250);  // the spoon is on its way in
    down(view->frySpoon()->getPosition());
    EXPECT_FALSE(holds(Held::FrySpoon));
    up(view->frySpoon()->getPosition());
    waitUntilStill(view->frySpoon());
    // Released without a scoop: back at once.
    down(kFrySpoonHome);
    EXPECT_TRUE(holds(Held::FrySpoon));
    move({600, 500});
    up({600, 500});
    EXPECT_TRUE(near(view->frySpoon()->getPosition(), kFrySpoonHome));
    scoop();
    EXPECT_TRUE(near(view->frySpoon()->getPosition(), {487, 365}));
    // Lifting the finger afterwards changes nothing.
    up(kNowhere);
    EXPECT_TRUE(near(view->frySpoon()->getPosition(), {487, 365}));
    waitUntilStill(view->frySpoon());
    EXPECT_FALSE(view->frySpoon()->isVisible());
    // Hidden where it flew off, it takes no second scoop.
    const Vec2 gone = view->frySpoon()->getPosition();
    drag(gone, kInScoopArea, 0.2);
    EXPECT_FALSE(holds(Held::FrySpoon));
    EXPECT_TRUE(near(view->frySpoon()->getPosition(), gone));
    seconds(3);
    EXPECT_EQ(view->masalaStage(), 4);
}

TEST_F(DabeliViewTest, ToppingsRepeatUntilAllFourAreOnAndThenTheBowlsAreOutOfPlay) {
    playToToppings();
    // Bowls 3 and 4 overlap: the higher number wins.
    down({700, 235});
    EXPECT_TRUE(holds(Held::Bowl4));
    EXPECT_EQ(view->toppingBowl(4)->getLocalZOrder(), 5);
    up({700, 235});  // no drop: back home
    EXPECT_TRUE(holds(Held::Nothing));
    EXPECT_TRUE(near(view->toppingBowl(4)->getPosition(), kToppingHomes[3]));
    EXPECT_EQ(view->toppingBowl(4)->getLocalZOrder(), 2);

    putTopping(1);
    putTopping(1);  // again: the animation and the completion repeat
    waitForInput();
    EXPECT_EQ(traced("sound", "completion.mp3"), 6 + 2);  // phases 4 to 9, then two toppings
    EXPECT_FALSE(view->decoDone(2));
    for (int bowl = 2; bowl <= 4; ++bowl) {
        putTopping(bowl);
    }
    // Touches come back 3 s after the last drop, while the bowls still wait
    // to leave: they take no further topping.
    waitForInput();
    ASSERT_TRUE(near(view->toppingBowl(2)->getPosition(), kToppingHomes[1]));
    down(kToppingHomes[1]);
    EXPECT_TRUE(holds(Held::Nothing));
    move(kInToppingArea);
    up(kInToppingArea);
    EXPECT_TRUE(inputOn());
    seconds(5);
    int knives = 0;
    for (const auto& child : view->getChildren()) {
        const auto* s = dynamic_cast<const Sprite*>(child.get());
        knives += s && picture(s) == "Common_Knife_icon.png";
    }
    EXPECT_EQ(knives, 1);
}

TEST_F(DabeliViewTest, KnifeAndSpoonReturnOnAMissAndTheSpoonFillsOnce) {
    playToKnife();
    // The spoon cannot be taken before the cut.
    down(kFillingSpoonHome);
    EXPECT_FALSE(holds(Held::FillingSpoon));
    up(kFillingSpoonHome);
    // Released outside: the knife goes home.
    drag(kKnifeHome, kNowhere, 0.2);
    EXPECT_TRUE(near(view->knife()->getPosition(), kKnifeHome));
    EXPECT_EQ(view->knife()->getLocalZOrder(), 2);
    // Released inside the lifting area but never caught by the moving one:
    // it stays there and can be taken again.
    down(kKnifeHome);
    move({630, 300});
    up({630, 300});
    EXPECT_TRUE(near(view->knife()->getPosition(), {630, 300}));
    EXPECT_EQ(view->masalaStage(), 4);
    drag({630, 300}, kInKnifeArea, 0.2);
    EXPECT_FALSE(inputOn());
    waitForInput();
    waitUntil([this] { return view->fillingSpoon()->getOpacity() == 255; }, "spoon never shown");
    drag(kFillingSpoonHome, kNowhere, 0.2);
    EXPECT_TRUE(near(view->fillingSpoon()->getPosition(), kFillingSpoonHome));
    fill();
    // Touches come back 0.3 s before the frying stage is built: the loaded
    // spoon takes no second fill.
    waitForInput();
    down({440, 367});
    EXPECT_FALSE(holds(Held::FillingSpoon));
    move(kInSpoonArea);
    up(kInSpoonArea);
    seconds(5);
    int stages = 0;
    for (const auto& child : view->getChildren()) {
        stages += dynamic_cast<engine::Layer*>(child.get()) && child->getLocalZOrder() == 15;
    }
    EXPECT_EQ(stages, 1);
}

TEST_F(DabeliViewTest, FryingTakesTheLighterFirstTheDabeliOnceAndTheSpatulaOnlyWhenShown) {
    playToFrying();
    // The first movement anywhere carries the lighter; released, it goes home.
    down({100, 600});
    move({120, 580});
    EXPECT_TRUE(near(view->lighter()->getPosition(), {120, 580}));
    up({120, 580});
    EXPECT_TRUE(near(view->lighter()->getPosition(), kLighterHome));
    EXPECT_FALSE(holds(Held::Lighter));
    // A spatula that is not shown yet takes no turn.
    down({751, 380});
    EXPECT_FALSE(holds(Held::Spatula));
    up({751, 380});
    drag(kLighterHome, kInLighterArea, 0.2);  // now it must be taken where it lies
    waitForInput();
    waitUntilStill(view->dabeli());
    down({751, 380});
    EXPECT_FALSE(holds(Held::Spatula));
    move(kTurnPoint);
    up(kTurnPoint);
    EXPECT_EQ(seqNo(), 9);
    EXPECT_EQ(picture(view->dabeli()), "dabeliFry_1.png");
    // Dropped beside the pan: back to its place.
    drag(kDabeliHome, kNowhere, 0.2);
    EXPECT_TRUE(near(view->dabeli()->getPosition(), kDabeliHome));
    dabeliIntoPan();
    waitForInput();
    waitUntilStill(view->dabeli());
    down(view->dabeli()->getPosition());  // in the pan it cannot be taken again
    EXPECT_FALSE(holds(Held::Dabeli));
    up(view->dabeli()->getPosition());
    // A turn that misses the dabeli puts the spatula back.
    drag(kSpatulaHome, {751, 500}, 0.2);
    EXPECT_TRUE(near(view->spatula()->getPosition(), kSpatulaHome));
    EXPECT_EQ(view->spatula()->getOpacity(), 255);
    turn();
    turn();
    EXPECT_EQ(seqNo(), DabeliView::kEatingSeqNo);
}

// The hint to the pan runs on while the dabeli is carried, missed and put in
// the pan; the earlier tools hide it when they are taken.
TEST_F(DabeliViewTest, TheFryingStageLeavesTheHandHintRunning) {
    playToToppings();
    waitUntil([this] { return !handParked(); }, "no hint to the bowls");
    down(view->toppingBowl(1)->getPosition());
    EXPECT_TRUE(handParked());
    up(view->toppingBowl(1)->getPosition());
    for (int bowl = 1; bowl <= DabeliView::kToppings; ++bowl) {
        putTopping(bowl);
    }
    waitUntil([this] { return view->knife()->isVisible(); }, "no knife");
    cut();
    fill();
    waitUntil([this] { return view->fryLayer()->isVisible(); }, "no frying stage");
    waitForInput();
    waitUntilStill(view->lighter());
    lightStove();
    waitForInput();
    waitUntilStill(view->dabeli());
    ASSERT_FALSE(handParked());
    down(kDabeliHome);
    EXPECT_TRUE(holds(Held::Dabeli));
    EXPECT_FALSE(handParked());
    move(kNowhere);
    up(kNowhere);
    EXPECT_FALSE(handParked());
    dabeliIntoPan();
    seconds(1);
    EXPECT_FALSE(handParked());
}

TEST_F(DabeliViewTest, TouchesBeforeTheDishIsServedNeitherBiteNorCount) {
    // Four quick taps before eat() drew the dabeli would otherwise finish the
    // dish before it was ever shown.
    playToEating();
    seconds(1);
    ASSERT_TRUE(inputOn());
    for (int i = 0; i < 4; ++i) {
        tap({533, 272});
    }
    EXPECT_EQ(view->biteCount(), 0);
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 0);
    seconds(3);
    EXPECT_GT(view->biteTarget()->pixelAt({533, 272}).a, 0);  // the whole dabeli
    for (int i = 0; i < 4; ++i) {
        tap({700, 100});
    }
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 1);
    EXPECT_EQ(view->biteCount(), 0);
}

TEST_F(DabeliViewTest, AnyKeyLeavesForTheDishListWithoutStoppingTheView) {
    potatoSteps->playTo(2);
    potatoSteps->potatoToPlate();
    key(engine::KeyCode::Other);
    EXPECT_EQ(whichLevelSelected, 1);
    // The view's timers are left to run while it fades out.
    EXPECT_TRUE(view->isScheduled("changeSeqNo"));
    frames(90);
    EXPECT_EQ(sceneName(), "Levelscreen");
}

}  // namespace

namespace {

// Lit while the lighter still slides in: its slide stops, and it does not
// come back over the dabeli, which can then be taken where it lies.
TEST_F(DabeliViewTest, TheLighterLitDuringItsSlideInStaysAway) {
    playToKnife();
    cut();
    fill();
    waitUntil([this] { return view->fryLayer()->isVisible(); }, "no frying stage");
    waitForInput();
    ASSERT_GT(view->lighter()->numberOfRunningActions(), 0);  // still sliding in
    lightStove();
    EXPECT_EQ(view->fryFlame()->getOpacity(), 255);
    seconds(3);
    EXPECT_TRUE(near(view->lighter()->getPosition(), {1500, 1500}));
    waitForInput();
    down(kDabeliHome);
    EXPECT_TRUE(holds(Held::Dabeli));
    EXPECT_FALSE(holds(Held::Lighter));
}

// The bun filled just after touches return from the cut: both the cut and
// the fill have their completion sound and sparkle.
TEST_F(DabeliViewTest, TheFillCelebratesEvenRightAfterTheCut) {
    playToKnife();
    cut();
    const int sounds = traced("sound", "completion.mp3");
    waitForInput();
    waitUntil([this] { return view->fillingSpoon()->getOpacity() == 255; }, "spoon never shown");
    drag(kFillingSpoonHome, kInSpoonArea, 0.05);  // within 0.2 s of touches returning
    seconds(3);
    EXPECT_EQ(traced("sound", "completion.mp3"), sounds + 2);
    int sparkles = 0;
    for (const auto& child : view->getChildren()) {
        sparkles += dynamic_cast<engine::ParticleSystem*>(child.get()) && child->getLocalZOrder() == 1000;
    }
    EXPECT_GE(sparkles, 2);
}

// The oiled pan and the frying pan each simmer once, and the frying pan's
// steam leaves with it; the eaten dabeli shows its masala at a first bite,
// the plate at a second bite there, the chef stands clear of the hand and
// the buttons, and the star pops over the served plate.
TEST_F(DabeliViewTest, EachHotPanSimmersOnceAndTheDabeliShowsItsInsideAndItsStar) {
    auto simmering = [](engine::Node& under) {
        std::vector<engine::ParticleSystem*> found;
        std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
            auto* ps = dynamic_cast<engine::ParticleSystem*>(&n);
            if (ps && ps->getDuration() < 0 && ps->getTexture() &&
                (ps->getTexture()->name() == "particle_steam.png" ||
                 ps->getTexture()->name() == "particle_bubble.png")) {
                found.push_back(ps);
            }
            for (const auto& c : n.getChildren()) {
                walk(*c);
            }
        };
        walk(under);
        return found;
    };
    playToFrying();
    const auto oiled = simmering(*view->pan());
    EXPECT_EQ(oiled.size(), 2u);
    EXPECT_EQ(simmering(*view->fryLayer()).size(), 0u);
    lightStove();
    const auto frying = simmering(*view->fryLayer());
    ASSERT_EQ(frying.size(), 2u);
    EXPECT_EQ(simmering(*view).size(), 4u);
    dabeliIntoPan();
    turn();
    turn();
    seconds(4);
    EXPECT_EQ(simmering(*view).size(), 4u);
    for (engine::ParticleSystem* ps : frying) {
        EXPECT_GT(ps->getParent()->getPositionX(), 1024);  // gone with the pan
    }

    const Vec2 served{533, 272};
    engine::RenderTarget* inside = view->biteCanvas().inside();
    EXPECT_EQ(inside->getLocalZOrder(), view->biteTarget()->getLocalZOrder());
    ASSERT_EQ(inside->pixelAt({533, 272}).a, 255);
    Sprite* chef = view->biteCanvas().show()->chef();
    ASSERT_NE(chef, nullptr);
    for (int f = 0; f < 90; ++f) {
        frames(1);
        Sprite* hand = view->frame.hintLayer->hand();
        if (hand->isVisible() && hand->getPosition() != view->frame.hintLayer->parked()) {
            EXPECT_FALSE(hand->getBoundingBox().intersectsRect(chef->getBoundingBox())) << f;
        }
    }
    engine::Rect reach = chef->getBoundingBox();
    reach.size.height += 12;  // its hops
    for (const Sprite* s : {view->frame.moreAppsButton, view->frame.settingsPanel->nextButton(),
                            view->fryPlate(), view->dabeli()}) {
        EXPECT_FALSE(s->getBoundingBox().intersectsRect(reach)) << picture(s);
    }
    tap(served);
    EXPECT_EQ(view->biteTarget()->pixelAt({533, 272}).a, 0);
    EXPECT_EQ(inside->pixelAt({533, 272}).a, 255);  // the masala, not the plate
    tap(served);
    EXPECT_EQ(inside->pixelAt({533, 272}).a, 0);  // bitten through
    for (int i = 2; i < DabeliView::kBites; ++i) {
        tap(kNowhere);
    }
    EXPECT_FALSE(inside->isVisible());
    int stars = 0;
    for (const auto& c : view->getChildren()) {
        if (auto* s = dynamic_cast<Sprite*>(c.get()); s && picture(s) == "rewardStar.png") {
            ++stars;
            EXPECT_TRUE(near(s->getPosition(), served));
            EXPECT_LT(s->getLocalZOrder(), view->frame.settingsPanel->getLocalZOrder());
        }
    }
    EXPECT_EQ(stars, 1);
}

}  // namespace
