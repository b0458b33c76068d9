// The frying view driven as a player would: oil, lighter, five dips, five
// servings, then the hand-over; plus misses, moving props and the view's
// counters.
#include "recipes/vadapav/VadaPav_View_3.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Vec2;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (factors are 1 on the headless screen).
constexpr Vec2 kOilBottleHome{737, 306};
constexpr Vec2 kInPan{250, 400};
constexpr Vec2 kLighterHome{773, 242};
constexpr Vec2 kLightsFire{560, 250};  // the probe, 200 left and 60 up, meets the fire
constexpr Vec2 kSpoonHome{781, 251};
constexpr Vec2 kInBatter{560, 320};
constexpr Vec2 kServe{780, 290};  // the spoon's bowl (110 left) in the serving area
constexpr Vec2 kVadaSpots[] = {{785, 313}, {887, 323}, {949, 273}, {881, 231}, {782, 232}};
// Where the n-th dipped vada comes to rest.
constexpr Vec2 kPanRest[] = {{205, 404}, {101, 382}, {297, 364}, {216, 345}, {143, 340}};
constexpr Vec2 kPlated{694, 240};

class VadaPav_View_3Test : public ::testing::Test {
protected:
    void SetUp() override {
        fix.show(VadaPav_View_3::createScene());
        view = fix.layer<VadaPav_View_3>();
        ASSERT_NE(view, nullptr);
    }

    void until(double from, double s) { fix.until(from, s); }
    double now() const { return fix.now(); }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    bool inputOn() const { return fix.engine.input().isEnabled(); }
    engine::Sprite* hand() const { return view->frame.hintLayer->hand(); }
    bool handParked() const { return hand()->getPosition() == view->frame.hintLayer->parked(); }

    // Each step from its first moment to the next step.
    void pourOil() {
        until(0, 0.6);
        fix.drag(kOilBottleHome, kInPan);
        until(now(), 1.25);
        ASSERT_EQ(seqNo(), 2);
        until(now(), 0.3);  // the lighter has arrived
    }
    void lightStove() {
        fix.down(kLighterHome);
        fix.move(kLightsFire);
        fix.up(kLightsFire);
        until(now(), 1.8);  // step 3 and the vadas on their spots
        ASSERT_EQ(seqNo(), 3);
    }
    void dip(int number) {
        const bool fifth = view->frying().inOil() == 4;
        fix.down(kVadaSpots[number - 1]);
        fix.move(kInBatter);
        fix.up(kInBatter);
        until(now(), fifth ? 2.25 : 1.25);
    }
    // Scoops vada `number` lying at `at`, then carries it to the plate.
    void serve(int number, Vec2 at) {
        fix.down(kSpoonHome);
        fix.move({at.x + 110, at.y});
        ASSERT_TRUE(view->frying().isCarrying());
        ASSERT_EQ(view->frying().picked(), number);
        fix.move(kServe);
        fix.up(kServe);
        fix.seconds(0.25);
    }
    void fryAll() {
        pourOil();
        lightStove();
        for (int i = 1; i <= 5; ++i) {
            dip(i);
        }
        ASSERT_EQ(seqNo(), 4);
    }

    testing_support::GameFixture fix;
    VadaPav_View_3* view = nullptr;
};

TEST_F(VadaPav_View_3Test, PlaysFromOilToTheHandOver) {
    // Built: the bottle slides in, everything else waits off screen, no hint.
    EXPECT_EQ(seqNo(), 1);
    EXPECT_FALSE(dragging());
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(handParked());
    EXPECT_FALSE(view->frying().fire()->isVisible());
    EXPECT_EQ(view->frying().oilInPan()->getScaleX(), 0);
    EXPECT_GT(view->frying().bottle()->numberOfRunningActions(), 0);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_GT(view->frying().item(i)->getPositionX(), 1024);
    }
    EXPECT_GT(view->frying().lighter()->getPositionX(), 1024);
    EXPECT_GT(view->frying().spoon()->getPositionX(), 1024);

    // Oil: the pan fills, the lighter comes in, step 2 after 1.2 s.
    until(0, 0.6);
    EXPECT_TRUE(near(view->frying().bottle()->getPosition(), kOilBottleHome));
    fix.drag(kOilBottleHome, kInPan);
    const double poured = now();
    EXPECT_FALSE(dragging());
    until(poured, 1.15);
    EXPECT_EQ(seqNo(), 1);
    until(poured, 1.25);
    EXPECT_EQ(seqNo(), 2);
    EXPECT_TRUE(handParked());  // no hint after the oil
    until(poured, 1.55);
    EXPECT_TRUE(near(view->frying().lighter()->getPosition(), kLighterHome));
    EXPECT_FLOAT_EQ(view->frying().oilInPan()->getScaleX(), 1.0f);

    // Lighting: the stove lights while the finger is still down.
    fix.down(kLighterHome);
    EXPECT_TRUE(dragging());
    fix.move(kLightsFire);
    const double lit = now();
    EXPECT_FALSE(dragging());
    fix.up(kLightsFire);
    until(lit, 0.55);
    EXPECT_TRUE(view->frying().fire()->isVisible());
    EXPECT_GT(view->frying().bottle()->getPositionX(), 1024);
    until(lit, 1.25);
    EXPECT_EQ(seqNo(), 3);
    until(lit, 1.75);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(near(view->frying().item(i)->getPosition(), kVadaSpots[i - 1])) << "vada " << i;
    }
    EXPECT_FALSE(handParked());  // plate to batter

    // Five dips: each vada falls to its own place in the pan.
    for (int i = 1; i <= 4; ++i) {
        dip(i);
        EXPECT_EQ(view->frying().inOil(), i);
        EXPECT_TRUE(near(view->frying().item(i)->getPosition(), kPanRest[i - 1])) << "vada " << i;
    }
    fix.down(kVadaSpots[4]);
    fix.move(kInBatter);
    const double fifth = now();
    fix.up(kInBatter);
    until(fifth, 1.25);
    EXPECT_EQ(view->frying().inOil(), 5);
    EXPECT_TRUE(near(view->frying().item(5)->getPosition(), kPanRest[4]));
    until(fifth, 1.65);
    EXPECT_EQ(seqNo(), 3);
    until(fifth, 1.75);
    EXPECT_EQ(seqNo(), 4);
    EXPECT_FALSE(handParked());  // spoon to pan
    until(fifth, 2.25);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), kSpoonHome));
    EXPECT_TRUE(near(view->plate()->getPosition(), kPlated));
    EXPECT_GT(view->bowlFront()->getPositionX(), 1024);

    // Serving: the vadas, in any order, on the plate.
    for (int i : {3, 1, 5, 2, 4}) {
        serve(i, kPanRest[i - 1]);
        EXPECT_EQ(view->frying().item(i)->getOpacity(), Frying::kServedOpacity);
        EXPECT_TRUE(near(view->frying().item(i)->getPosition(), kVadaSpots[i - 1] - Vec2(200, 0)))
            << "vada " << i;
        EXPECT_FALSE(dragging());
    }
    const double served = now() - 0.25;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(picture(view->frying().item(i)), "VadaPavView_FriedVada_5.png") << "vada " << i;
    }
    until(served, 0.45);
    EXPECT_EQ(seqNo(), 4);
    until(served, 0.55);
    EXPECT_EQ(seqNo(), VadaPav_View_3::kLastSeqNo);
    EXPECT_TRUE(view->isScheduled("toNextView"));

    // 0.5 s later the router takes over: a fade to view 4 once it is built.
    until(served, 1.1);
    EXPECT_TRUE(fix.engine.scenes().isFading() || fix.sceneName() == "VadaPav_View_4");
    EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 4);  // oil, stove, frying, plate
    EXPECT_TRUE(fix.logged("Vec2(POSX*780,POSY*290)"));           // each touch end
}

TEST_F(VadaPav_View_3Test, MissedOilGoesHomeInAStraightLineAndTheStepStays) {
    until(0, 0.6);
    fix.drag(kOilBottleHome, {600, 600});
    const double missed = now();
    EXPECT_FALSE(dragging());
    // Halfway home after 0.25 s: a plain move, no easing.
    until(missed, 0.25);
    EXPECT_NEAR(view->frying().bottle()->getPositionX(), (600 + 737) / 2.0f, 6);
    fix.tap(view->frying().bottle()->getPosition());  // still moving: not taken
    EXPECT_FALSE(dragging());
    until(missed, 0.55);
    EXPECT_TRUE(near(view->frying().bottle()->getPosition(), kOilBottleHome));
    EXPECT_EQ(seqNo(), 1);
    EXPECT_TRUE(handParked());
    fix.seconds(2);
    EXPECT_EQ(seqNo(), 1);
    fix.drag(kOilBottleHome, kInPan);  // and it can be tried again
    fix.seconds(1.3);
    EXPECT_EQ(seqNo(), 2);
}

TEST_F(VadaPav_View_3Test, TheStoveLightsWhenTheFlameTipMeetsTheFire) {
    pourOil();
    // The flame tip (the probe) is 200 left of and 60 above the finger; at
    // `corner` its box touches the top right corner of the hidden fire's.
    const engine::Rect fire = view->frying().fire()->getBoundingBox();
    const engine::Size tip = view->frying().probe()->getBoundingBox().size;
    const Vec2 corner{fire.maxX() + 200 + tip.width / 2, fire.maxY() - 60 + tip.height / 2};
    fix.down(kLighterHome);
    for (Vec2 miss : {corner + Vec2(2, 0), corner + Vec2(0, 2)}) {
        fix.move(miss);
        EXPECT_TRUE(dragging());
    }
    fix.move(corner);
    EXPECT_FALSE(dragging());
    EXPECT_GT(view->frying().lighter()->numberOfRunningActions(), 0);
    // The release changes nothing: the lighter leaves, the step advances.
    fix.up(corner);
    fix.seconds(1.25);
    EXPECT_EQ(seqNo(), 3);
    EXPECT_GT(view->frying().lighter()->getPositionX(), 1024);
}

TEST_F(VadaPav_View_3Test, MovingPropsCannotBeTaken) {
    // The bottle while it slides in.
    fix.frames(10);
    fix.down(view->frying().bottle()->getPosition());
    EXPECT_FALSE(dragging());
    fix.up(view->frying().bottle()->getPosition());

    // The lighter while it slides in after the oil (step 2 starts before it arrives).
    until(0, 0.6);
    fix.drag(kOilBottleHome, kInPan);
    until(now(), 1.25);
    ASSERT_EQ(seqNo(), 2);
    ASSERT_GT(view->frying().lighter()->numberOfRunningActions(), 0);
    fix.down(view->frying().lighter()->getPosition());
    EXPECT_FALSE(dragging());
    fix.up(view->frying().lighter()->getPosition());

    // The lighter on its way home after it was let go too early.
    fix.seconds(0.4);
    fix.down(kLighterHome);
    fix.move({700, 500});
    fix.up({700, 500});
    EXPECT_FALSE(view->frying().fire()->isVisible());
    fix.down({700, 500});
    EXPECT_FALSE(dragging());
    fix.up({700, 500});
    fix.seconds(0.6);
    EXPECT_TRUE(near(view->frying().lighter()->getPosition(), kLighterHome));
    EXPECT_EQ(seqNo(), 2);
}

TEST_F(VadaPav_View_3Test, AnEmptySpoonLetGoGoesHomeAndCannotBeTakenOnTheWay) {
    fryAll();
    fix.down(kSpoonHome);
    EXPECT_TRUE(dragging());
    fix.move({600, 600});
    fix.up({600, 600});
    EXPECT_FALSE(dragging());
    fix.frames(3);
    fix.down(view->frying().spoon()->getPosition());
    EXPECT_FALSE(dragging());
    fix.up(view->frying().spoon()->getPosition());
    fix.seconds(0.5);
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), kSpoonHome));
    fix.down(kSpoonHome);
    EXPECT_TRUE(dragging());
}

TEST_F(VadaPav_View_3Test, OnlyTheCurrentStepsPropIsTaken) {
    // Step 1: the lighter, where it waits, is not the bottle.
    until(0, 0.6);
    fix.down({1300, 242});
    EXPECT_FALSE(dragging());
    fix.up({1300, 242});

    pourOil();
    lightStove();
    dip(1);
    // A dipped vada stays in the pan: taking it again would fry it twice
    // and leave another raw.
    fix.down(kPanRest[0]);
    EXPECT_FALSE(dragging());
    fix.move(kInBatter);
    fix.up(kInBatter);
    fix.seconds(1.3);
    EXPECT_EQ(view->frying().inOil(), 1);
    EXPECT_TRUE(near(view->frying().item(1)->getPosition(), kPanRest[0]));

    for (int i = 2; i <= 5; ++i) {
        dip(i);
    }
    fix.seconds(1.1);
    ASSERT_EQ(seqNo(), 4);
    // Step 4: the vadas in the pan are not picked by hand.
    fix.down(kPanRest[2]);
    EXPECT_FALSE(dragging());
    fix.move({600, 600});
    fix.up({600, 600});
    EXPECT_TRUE(near(view->frying().item(3)->getPosition(), kPanRest[2]));
}

TEST_F(VadaPav_View_3Test, AVadaLetGoOutsideTheBatterGoesBackToItsSpot) {
    pourOil();
    lightStove();
    fix.down(kVadaSpots[1]);
    EXPECT_EQ(view->frying().picked(), 2);
    EXPECT_EQ(view->frying().item(2)->getLocalZOrder(), 11);
    fix.move({400, 600});
    EXPECT_TRUE(near(view->frying().item(2)->getPosition(), {400, 600}));
    fix.up({400, 600});
    EXPECT_EQ(view->frying().picked(), 0);
    EXPECT_FALSE(dragging());
    fix.seconds(0.55);
    EXPECT_TRUE(near(view->frying().item(2)->getPosition(), kVadaSpots[1]));
    EXPECT_EQ(view->frying().inOil(), 0);
    EXPECT_EQ(seqNo(), 3);

    // Vadas are taken even on their way back, and then follow the finger alone.
    fix.down(kVadaSpots[1]);
    fix.move({400, 600});
    fix.up({400, 600});
    fix.frames(6);
    const Vec2 onTheWay = view->frying().item(2)->getPosition();
    fix.down(onTheWay);
    EXPECT_EQ(view->frying().picked(), 2);
    fix.frames(10);
    EXPECT_TRUE(near(view->frying().item(2)->getPosition(), onTheWay));
    fix.move({300, 650});
    fix.frames(10);
    EXPECT_TRUE(near(view->frying().item(2)->getPosition(), {300, 650}));
}

TEST_F(VadaPav_View_3Test, DipsKeepInputOffWhileTheVadaFallsAndBrownAtTheirOwnPace) {
    pourOil();
    lightStove();
    // The fourth vada browns at 0.4 s per picture, the others at 0.2 s; the
    // fifth dip keeps input off for 2.2 s, the others for 1.2 s.
    const double perPicture[] = {0.2, 0.2, 0.2, 0.4, 0.2};
    for (int i = 1; i <= 5; ++i) {
        fix.down(kVadaSpots[i - 1]);
        fix.move(kInBatter);
        const double dipped = now();
        fix.up(kInBatter);  // lost: input is off
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view->frying().item(i)->getLocalZOrder(), 9);
        EXPECT_EQ(view->bowlFront()->getLocalZOrder(), 10);
        until(dipped, 1.15);
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view->frying().inOil(), i - 1);
        until(dipped, 1.25);
        EXPECT_EQ(view->frying().inOil(), i);
        EXPECT_EQ(inputOn(), i < 5) << "vada " << i;
        // Browning starts 2.2 s after the dip; the second picture shows
        // from one picture's time later.
        until(dipped, 2.2 + perPicture[i - 1] * 0.5);
        EXPECT_EQ(picture(view->frying().item(i)), "VadaPavView_FriedVada_2.png") << "vada " << i;
        until(dipped, 2.2 + perPicture[i - 1] * 1.5);
        EXPECT_EQ(picture(view->frying().item(i)), "VadaPavView_FriedVada_3.png") << "vada " << i;
        EXPECT_TRUE(inputOn());
    }
    fix.seconds(1.7);
    EXPECT_EQ(picture(view->frying().item(4)), "VadaPavView_FriedVada_5.png");
    EXPECT_EQ(view->frying().inOil(), 5);
    EXPECT_EQ(seqNo(), 4);
}

TEST_F(VadaPav_View_3Test, TheSpoonCarriesOneUnservedVadaAndHoldsItWhenLetGo) {
    fryAll();
    serve(1, kPanRest[0]);
    const Vec2 onPlate = kVadaSpots[0] - Vec2(200, 0);

    // A served vada is not scooped again.
    fix.down(kSpoonHome);
    fix.move({onPlate.x + 110, onPlate.y});
    EXPECT_FALSE(view->frying().isCarrying());
    EXPECT_TRUE(dragging());
    fix.up({onPlate.x + 110, onPlate.y});
    fix.seconds(0.55);

    // Let go while carrying: spoon and vada stay; the next drag, begun
    // anywhere, brings both to the finger.
    fix.down(kSpoonHome);
    fix.move({kPanRest[2].x + 110, kPanRest[2].y});
    ASSERT_TRUE(view->frying().isCarrying());
    ASSERT_EQ(view->frying().picked(), 3);
    fix.move({500, 600});
    fix.up({500, 600});
    fix.seconds(1);
    EXPECT_TRUE(dragging());
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), {500, 600}));
    EXPECT_TRUE(near(view->frying().item(3)->getPosition(), {390, 600}));
    fix.down({100, 700});
    fix.move({120, 700});
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), {120, 700}));
    EXPECT_TRUE(near(view->frying().item(3)->getPosition(), {10, 700}));
    fix.move(kServe);
    fix.up(kServe);
    EXPECT_EQ(view->frying().item(3)->getOpacity(), Frying::kServedOpacity);
    EXPECT_FALSE(view->frying().isCarrying());
    EXPECT_EQ(view->frying().picked(), 0);
    EXPECT_EQ(seqNo(), 4);  // three still in the pan
}

}  // namespace
