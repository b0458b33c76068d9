// The pani puri frying view driven as a player would: oil, lighter, five
// puris into the oil, five lifted onto the plate, then the hand-over; plus
// misses, moving props and the view's counters.
#include "recipes/panipuri/PaniPuriView_3.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Vec2;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (the factors are 1 on the headless screen).
constexpr Vec2 kOilHome{737, 306};
constexpr Vec2 kOnPan{250, 400};
constexpr Vec2 kLighterHome{736, 285};
constexpr Vec2 kLightsFire{560, 250};  // the flame tip, 200 left and 60 up, meets the fire
constexpr Vec2 kSpoonHome{736, 285};
constexpr Vec2 kInOil{250, 350};
constexpr Vec2 kOnPlate{780, 290};  // the spoon's bowl (110 left) in the plate area
constexpr Vec2 kPlaces[] = {{785, 313}, {887, 323}, {949, 273}, {881, 231}, {782, 232}};
// Where the n-th puri dropped into the oil comes to rest.
constexpr Vec2 kFrying[] = {{205, 404}, {101, 382}, {297, 364}, {216, 345}, {143, 340}};
constexpr Vec2 kPlateHome{894, 240};

struct PaniPuriView_3Test : ::testing::Test, testing_support::GameFixture {
    PaniPuriView_3* view = nullptr;
    void SetUp() override {
        show(PaniPuriView_3::createScene());
        view = layer<PaniPuriView_3>();
        ASSERT_NE(view, nullptr);
    }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    bool inputOn() const { return engine.input().isEnabled(); }
    bool handParked() const {
        return view->frame.hintLayer->hand()->getPosition() == view->frame.hintLayer->parked();
    }

    // Each step from its first moment to the next step.
    void pourOil() {
        until(0, 0.75);
        drag(kOilHome, kOnPan, 0.3);
        until(now(), 4.05);  // step 2, the lighter at home
        ASSERT_EQ(seqNo(), 2);
    }
    void lightBurner() {
        down(kLighterHome);
        move(kLightsFire);
        up(kLightsFire);
        until(now(), 1.75);  // step 3, the puris on the plate
        ASSERT_EQ(seqNo(), 3);
    }
    void fry(int number) {
        const bool fifth = view->frying().inOil() == 4;
        down(kPlaces[number - 1]);
        move(kInOil);
        up(kInOil);
        until(now(), fifth ? 2.25 : 1.25);
    }
    // Scoops puri `number` lying at `at`, then carries it to the plate.
    void lift(int number, Vec2 at) {
        down(kSpoonHome);
        move({at.x + 110, at.y});
        ASSERT_TRUE(view->frying().isCarrying());
        ASSERT_EQ(view->frying().picked(), number);
        move(kOnPlate);
        up(kOnPlate);
        seconds(0.25);
    }
    void fryAll() {
        pourOil();
        lightBurner();
        for (int i = 1; i <= 5; ++i) {
            fry(i);
        }
        ASSERT_EQ(seqNo(), 4);
    }
};

TEST_F(PaniPuriView_3Test, PlaysFromOilToTheHandOver) {
    // Built: the oil slides in, everything else waits off screen.
    EXPECT_EQ(seqNo(), 1);
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(view->frying().fire()->isVisible());
    EXPECT_EQ(view->frying().oilInPan()->getScaleX(), 0);
    EXPECT_GT(view->frying().bottle()->numberOfRunningActions(), 0);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_GT(view->frying().item(i)->getPositionX(), 1024);
    }
    EXPECT_GT(view->frying().lighter()->getPositionX(), 1024);
    EXPECT_GT(view->frying().spoon()->getPositionX(), 1024);
    until(0, 0.35);
    EXPECT_FALSE(handParked());  // oil to pan

    // Oil: the pan fills; the lighter comes in; step 2 after 3 s.
    until(0, 0.75);
    EXPECT_TRUE(near(view->frying().bottle()->getPosition(), kOilHome));
    drag(kOilHome, kOnPan, 0.3);
    const double poured = now();
    EXPECT_FALSE(dragging());
    until(poured, 1.05);
    EXPECT_FLOAT_EQ(view->frying().oilInPan()->getScaleX(), 1.0f);
    until(poured, 2.95);
    EXPECT_EQ(seqNo(), 1);
    EXPECT_GT(view->frying().bottle()->getPositionX(), 1024);
    until(poured, 3.05);
    EXPECT_EQ(seqNo(), 2);
    until(poured, 4.05);
    EXPECT_TRUE(near(view->frying().lighter()->getPosition(), kLighterHome));

    // Lighting: the burner lights while the finger is still down.
    down(kLighterHome);
    EXPECT_TRUE(dragging());
    move(kLightsFire);
    const double lit = now();
    EXPECT_FALSE(dragging());
    EXPECT_EQ(traced("sound", "stove_burning.mp3"), 1);
    up(kLightsFire);
    until(lit, 0.55);
    EXPECT_TRUE(view->frying().fire()->isVisible());
    until(lit, 1.25);
    EXPECT_EQ(seqNo(), 3);
    until(lit, 1.75);
    EXPECT_TRUE(near(view->plate()->getPosition(), kPlateHome));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(near(view->frying().item(i)->getPosition(), kPlaces[i - 1])) << "puri " << i;
    }
    EXPECT_GT(view->frying().lighter()->getPositionX(), 1024);

    // Five puris into the oil, each to its own spot; they puff up.
    for (int i = 1; i <= 5; ++i) {
        fry(i);
        EXPECT_EQ(view->frying().inOil(), i);
        EXPECT_TRUE(near(view->frying().item(i)->getPosition(), kFrying[i - 1])) << "puri " << i;
    }
    ASSERT_EQ(seqNo(), 4);
    until(now(), 0.5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(picture(view->frying().item(i)), "puri_fry_2.png") << "puri " << i;
    }
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), kSpoonHome));
    EXPECT_TRUE(near(view->plate()->getPosition(), kPlateHome - Vec2(200, 0)));

    // Lifting: the puris, in any order, on the shifted plate.
    for (int i : {3, 1, 5, 2, 4}) {
        lift(i, kFrying[i - 1]);
        EXPECT_EQ(view->frying().item(i)->getOpacity(), Frying::kServedOpacity);
        EXPECT_TRUE(near(view->frying().item(i)->getPosition(), kPlaces[i - 1] - Vec2(200, 0)))
            << "puri " << i;
        EXPECT_FALSE(dragging());
    }
    const double lifted = now() - 0.25;
    down(kSpoonHome);  // home again, but the step is over
    EXPECT_FALSE(dragging());
    up(kSpoonHome);
    until(lifted, 0.45);
    EXPECT_EQ(seqNo(), 4);
    until(lifted, 0.55);
    EXPECT_EQ(seqNo(), PaniPuriView_3::kLastSeqNo);
    // 0.5 s later the router is asked for view 4 (a fade once it is built).
    auto handedOver = [&] {
        return engine.scenes().isFading() || sceneName() == "PaniPuriView_4" ||
               logged("PaniPuriView_4 is not built yet");
    };
    until(lifted, 0.95);
    EXPECT_FALSE(handedOver());
    until(lifted, 1.1);
    EXPECT_TRUE(handedOver());
    // Oil, burner, frying, plate.
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 4);
    EXPECT_TRUE(logged("pos_cutting_use[1]=Vec2(POSX*250,POSY*400);"));
}

TEST_F(PaniPuriView_3Test, MissesGoHomeAndMovingPropsCannotBeTaken) {
    // The oil while it slides in.
    frames(10);
    down(view->frying().bottle()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->frying().bottle()->getPosition());

    // A miss: back home with its ease-out, not taken on the way.
    until(0, 0.75);
    drag(kOilHome, {600, 600}, 0.3);
    const double missed = now();
    EXPECT_FALSE(dragging());
    down(view->frying().bottle()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->frying().bottle()->getPosition());
    until(missed, 0.3);
    EXPECT_TRUE(near(view->frying().bottle()->getPosition(), kOilHome));
    EXPECT_EQ(seqNo(), 1);

    // The lighter while it slides in (step 2 starts before it arrives).
    drag(kOilHome, kOnPan, 0.3);
    until(now(), 3.05);
    ASSERT_EQ(seqNo(), 2);
    down(view->frying().lighter()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->frying().lighter()->getPosition());
    until(now(), 1.0);

    // Let go before it lit: home in 0.5 s, not taken on the way.
    down(kLighterHome);
    move({700, 500});
    up({700, 500});
    EXPECT_FALSE(view->frying().fire()->isVisible());
    down({700, 500});
    EXPECT_FALSE(dragging());
    up({700, 500});
    seconds(0.5);
    EXPECT_TRUE(near(view->frying().lighter()->getPosition(), kLighterHome));
    EXPECT_EQ(seqNo(), 2);

    // A puri let go outside the oil goes back to its place.
    lightBurner();
    down(kPlaces[1]);
    EXPECT_EQ(view->frying().picked(), 2);
    EXPECT_EQ(view->frying().item(2)->getLocalZOrder(), 11);
    move({500, 650});
    up({500, 650});
    EXPECT_EQ(view->frying().picked(), 0);
    EXPECT_FALSE(dragging());
    seconds(0.55);
    EXPECT_TRUE(near(view->frying().item(2)->getPosition(), kPlaces[1]));
    EXPECT_EQ(view->frying().inOil(), 0);
}

TEST_F(PaniPuriView_3Test, TheBurnerLightsWhenTheFlameTipMeetsTheFire) {
    pourOil();
    // At `corner` the probe's box touches the top right corner of the
    // hidden fire's box.
    const engine::Rect fire = view->frying().fire()->getBoundingBox();
    const engine::Size tip = view->frying().probe()->getBoundingBox().size;
    const Vec2 corner{fire.maxX() + 200 + tip.width / 2, fire.maxY() - 60 + tip.height / 2};
    down(kLighterHome);
    for (Vec2 miss : {corner + Vec2(2, 0), corner + Vec2(0, 2)}) {
        move(miss);
        EXPECT_TRUE(dragging());
    }
    move(corner);
    EXPECT_FALSE(dragging());
    up(corner);
    seconds(1.25);
    EXPECT_EQ(seqNo(), 3);
}

TEST_F(PaniPuriView_3Test, APuriInTheOilIsNotTakenAgainAndInputRestsWhileItFalls) {
    pourOil();
    lightBurner();
    for (int i = 1; i <= 5; ++i) {
        down(kPlaces[i - 1]);
        EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 2);  // puris are taken silently
        move(kInOil);
        const double dropped = now();
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view->frying().item(i)->getLocalZOrder(), 9);
        up(kInOil);
        until(dropped, 1.15);
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view->frying().inOil(), i - 1);
        until(dropped, 1.25);
        EXPECT_EQ(view->frying().inOil(), i);
        EXPECT_EQ(inputOn(), i < 5) << "puri " << i;
        until(dropped, 2.25);
        EXPECT_TRUE(inputOn());
        if (i == 1) {
            // Dropping it into the oil again would count it twice and leave
            // a raw puri on the plate.
            down(kFrying[0]);
            EXPECT_FALSE(dragging());
            move(kInOil);
            up(kInOil);
            seconds(1.3);
            EXPECT_EQ(view->frying().inOil(), 1);
            EXPECT_TRUE(near(view->frying().item(1)->getPosition(), kFrying[0]));
        }
    }
    EXPECT_EQ(seqNo(), 4);
}

TEST_F(PaniPuriView_3Test, OfOverlappingPurisTheHigherNumberIsTaken) {
    pourOil();
    lightBurner();
    // Puris 3 and 4 overlap here.
    const Vec2 both{915, 255};
    ASSERT_TRUE(view->frying().item(3)->getBoundingBox().containsPoint(both));
    ASSERT_TRUE(view->frying().item(4)->getBoundingBox().containsPoint(both));
    down(both);
    EXPECT_EQ(view->frying().picked(), 4);
    move({600, 600});
    EXPECT_TRUE(near(view->frying().item(4)->getPosition(), {600, 600}));
    EXPECT_TRUE(near(view->frying().item(3)->getPosition(), kPlaces[2]));
}

TEST_F(PaniPuriView_3Test, TheSpoonLiftsOnlyUnliftedPurisAndHoldsOneWhenLetGo) {
    fryAll();
    until(now(), 0.5);
    lift(1, kFrying[0]);
    const Vec2 onPlate = kPlaces[0] - Vec2(200, 0);

    // A lifted puri is not lifted again.
    down(kSpoonHome);
    move({onPlate.x + 110, onPlate.y});
    EXPECT_FALSE(view->frying().isCarrying());
    EXPECT_TRUE(dragging());
    up({onPlate.x + 110, onPlate.y});
    seconds(0.55);
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), kSpoonHome));

    // Let go while carrying: spoon and puri stay; the next touch, begun
    // anywhere, carries both on.
    down(kSpoonHome);
    move({kFrying[2].x + 110, kFrying[2].y});
    ASSERT_TRUE(view->frying().isCarrying());
    ASSERT_EQ(view->frying().picked(), 3);
    move({500, 600});
    up({500, 600});
    seconds(1);
    EXPECT_TRUE(dragging());
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), {500, 600}));
    EXPECT_TRUE(near(view->frying().item(3)->getPosition(), {390, 600}));
    down({100, 700});
    move({120, 700});
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), {120, 700}));
    EXPECT_TRUE(near(view->frying().item(3)->getPosition(), {10, 700}));
    move(kOnPlate);
    up(kOnPlate);
    EXPECT_EQ(view->frying().item(3)->getOpacity(), Frying::kServedOpacity);
    EXPECT_FALSE(view->frying().isCarrying());
    EXPECT_EQ(view->frying().picked(), 0);
    EXPECT_EQ(seqNo(), 4);  // three still in the oil
}

}  // namespace
