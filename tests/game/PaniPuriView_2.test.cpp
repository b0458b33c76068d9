// The pani puri rolling and cutting view driven as a player would: the pin
// onto the board, a tap to roll, the cutter onto the sheet, then the
// hand-over; plus misses, props that may not be taken and the touch log.
#include "recipes/panipuri/PaniPuriView_2.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Vec2;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (the factors are 1 on the headless screen).
constexpr Vec2 kPinHome{166, 392};
constexpr Vec2 kOnBoard{555, 319};  // inside the board's drop rectangle
constexpr Vec2 kPinInUse{518, 397};
constexpr Vec2 kCutterHome{857, 287};
constexpr Vec2 kDough{499, 394};
constexpr Vec2 kCuts[] = {{387, 466}, {512, 499}, {626, 434}, {623, 313}, {488, 289}, {368, 352}, {504, 393}};

struct PaniPuriView_2Test : ::testing::Test, testing_support::GameFixture {
    PaniPuriView_2* view = nullptr;
    void SetUp() override {
        show(PaniPuriView_2::createScene());
        view = layer<PaniPuriView_2>();
        ASSERT_NE(view, nullptr);
    }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    bool handParked() const {
        return view->frame.hintLayer->hand()->getPosition() == view->frame.hintLayer->parked();
    }
};

TEST_F(PaniPuriView_2Test, RollsTheDoughCutsSevenPurisAndHandsOver) {
    EXPECT_EQ(seqNo(), 1);
    EXPECT_EQ(picture(view->dough()), "SamosaView_2_rollDough_1.png");
    EXPECT_FALSE(view->rollingPinInUse()->isVisible());
    EXPECT_GT(view->cutter()->getPositionX(), 1024);
    for (int i = 1; i <= PaniPuriView_2::kPuris; ++i) {
        EXPECT_EQ(view->cutPuri(i)->getScaleX(), 0);
    }
    until(0, 0.35);
    EXPECT_FALSE(handParked());  // pin to dough

    // The pin onto the board: the rolling pin in use takes its place.
    drag(kPinHome, kOnBoard, 0.3);
    const double placed = now();
    EXPECT_FALSE(dragging());
    EXPECT_FALSE(view->rollingPin()->isVisible());
    EXPECT_TRUE(view->rollingPinInUse()->isVisible());
    until(placed, 0.25);
    EXPECT_EQ(seqNo(), 1);
    until(placed, 0.35);
    EXPECT_EQ(seqNo(), 2);
    EXPECT_FALSE(handParked());  // up and down over the pin

    // A tap rolls: five strokes while the dough flattens, then the pin leaves.
    down(kPinInUse);
    const double tapped = now();
    EXPECT_TRUE(handParked());
    EXPECT_FALSE(dragging());
    move({700, 600});  // later moves do nothing
    up({700, 600});
    EXPECT_GT(view->rollingPinInUse()->numberOfRunningActions(), 0);
    EXPECT_NE(view->rollingPinInUse()->getPosition(), Vec2(700, 600));
    tap(kPinInUse);  // a second tap while it rolls changes nothing
    until(tapped, 10.05);
    EXPECT_EQ(picture(view->dough()), "SamosaView_2_rollDough_5.png");
    until(tapped, 10.55);
    EXPECT_EQ(seqNo(), 2);
    until(tapped, 10.65);
    EXPECT_EQ(seqNo(), 3);
    until(tapped, 10.85);
    EXPECT_LT(view->rollingPinInUse()->getPositionY(), 0);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 1);
    until(tapped, 11.15);
    EXPECT_TRUE(near(view->cutter()->getPosition(), kCutterHome));
    EXPECT_FALSE(handParked());  // cutter to dough

    // The cutter onto the sheet: it lands on each place and a puri grows.
    drag(kCutterHome, kDough, 0.3);
    const double cut = now();
    EXPECT_FALSE(dragging());
    for (int k = 1; k <= PaniPuriView_2::kPuris; ++k) {
        const double lands = 0.5 + 1.5 * (k - 1);
        until(cut, lands - 0.05);
        EXPECT_EQ(view->cutPuri(k)->getScaleX(), 0) << k;
        until(cut, lands + 0.05);
        EXPECT_TRUE(near(view->cutter()->getPosition(), kCuts[k - 1])) << k;
        until(cut, lands + 1.05);
        EXPECT_FLOAT_EQ(view->cutPuri(k)->getScaleX(), 1.0f) << k;
    }
    until(cut, 11.05);
    EXPECT_EQ(view->cutter()->getScaleX(), 0);  // it vanishes
    tap(kCuts[6]);                              // nothing reacts any more
    EXPECT_FALSE(dragging());
    until(cut, 11.45);
    EXPECT_EQ(seqNo(), 3);
    EXPECT_FALSE(engine.scenes().isFading());
    until(cut, 11.55);
    EXPECT_EQ(seqNo(), PaniPuriView_2::kLastSeqNo);
    EXPECT_TRUE(engine.scenes().isFading());  // at once
    until(cut, 12.2);
    EXPECT_EQ(sceneName(), "PaniPuriView_3");
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 2);
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 2);  // no sound for the tap
}

TEST_F(PaniPuriView_2Test, ThePinHitsOnlyInsideTheBoardRectangle) {
    until(0, 0.35);
    // The finger is just right of the rectangle while the pin still lies on
    // the board: a miss, home in a straight line in 0.5 s.
    const Vec2 miss{732, 319};
    drag(kPinHome, miss, 0.3);
    const double missed = now();
    EXPECT_FALSE(dragging());
    EXPECT_TRUE(view->rollingPin()->isVisible());
    until(missed, 0.25);
    EXPECT_NEAR(view->rollingPin()->getPositionX(), (miss.x + kPinHome.x) / 2, 6);
    down(view->rollingPin()->getPosition());  // on its way: not taken
    EXPECT_FALSE(dragging());
    up(view->rollingPin()->getPosition());
    until(missed, 0.55);
    EXPECT_TRUE(near(view->rollingPin()->getPosition(), kPinHome));
    EXPECT_EQ(seqNo(), 1);
    until(now(), 1.0);
    EXPECT_EQ(seqNo(), 1);

    // Just outside each side of the rectangle (380, 219) + (350, 200) is
    // out; just inside its corner is in.
    for (Vec2 out : {Vec2(378, 300), Vec2(732, 300), Vec2(500, 217), Vec2(500, 421)}) {
        drag(kPinHome, out, 0.2);
        until(now(), 0.55);
        EXPECT_TRUE(view->rollingPin()->isVisible()) << out.x << ", " << out.y;
        EXPECT_TRUE(near(view->rollingPin()->getPosition(), kPinHome));
    }
    drag(kPinHome, {381, 220}, 0.2);
    EXPECT_FALSE(view->rollingPin()->isVisible());
    until(now(), 0.35);
    EXPECT_EQ(seqNo(), 2);
}

TEST_F(PaniPuriView_2Test, PropsOfOtherStepsAndMovingPropsAreNotTaken) {
    until(0, 0.35);
    // Step 1: a tap on the pin in use (still hidden) does not roll, the
    // cutter is off screen.
    tap(kPinInUse);
    EXPECT_EQ(view->rollingPinInUse()->numberOfRunningActions(), 0);
    drag(kPinHome, kOnBoard, 0.3);
    // The tap before the step has advanced does not roll either.
    tap(kPinInUse);
    EXPECT_EQ(view->rollingPinInUse()->numberOfRunningActions(), 0);
    until(now(), 0.35);
    ASSERT_EQ(seqNo(), 2);
    // The pin icon is hidden: a drag from its home does nothing.
    down(kPinHome);
    EXPECT_FALSE(dragging());
    up(kPinHome);

    tap(kPinInUse);
    const double tapped = now() - 1.0 / 60;
    // Step 3 begins while the cutter still slides in.
    until(tapped, 10.7);
    ASSERT_EQ(seqNo(), 3);
    ASSERT_GT(view->cutter()->numberOfRunningActions(), 0);
    down(view->cutter()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->cutter()->getPosition());
    until(tapped, 11.15);

    // A missed cutter goes home with its ease-out and cannot be taken on the way.
    drag(kCutterHome, {900, 650}, 0.3);
    EXPECT_FALSE(dragging());
    down(view->cutter()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->cutter()->getPosition());
    until(now(), 0.3);
    EXPECT_TRUE(near(view->cutter()->getPosition(), kCutterHome));
    EXPECT_EQ(seqNo(), 3);
    // While it cuts it cannot be taken.
    drag(kCutterHome, kDough, 0.3);
    until(now(), 3);
    down(view->cutter()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->cutter()->getPosition());
}

TEST_F(PaniPuriView_2Test, EveryTouchEndWritesANumberedLogLine) {
    EXPECT_EQ(view->touchLogCount(), 1);
    tap({100, 700});  // the background
    EXPECT_TRUE(logged("pos_cutting_use[1]=Vec2(POSX*100,POSY*700);"));
    drag(kPinHome, {600, 650}, 0.1);
    EXPECT_TRUE(logged("pos_cutting_use[2]=Vec2(POSX*600,POSY*650);"));
    EXPECT_EQ(view->touchLogCount(), 3);
}

}  // namespace
