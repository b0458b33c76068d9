// The pani puri rolling and cutting view driven as a player would: the pin
// onto the board, a tap to roll, the cutter onto the sheet, then the
// hand-over; plus misses, props that may not be taken and the touch log.
#include "recipes/panipuri/PaniPuriView_2.h"

#include "game/stations/RollingDriver.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Vec2;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (the factors are 1 on the headless screen).
constexpr Vec2 kCutterHome{857, 287};
constexpr Vec2 kDough{499, 394};
constexpr Vec2 kCuts[] = {{387, 466}, {512, 499}, {626, 434}, {623, 313}, {488, 289}, {368, 352}, {504, 393}};

struct PaniPuriView_2Test : ::testing::Test, testing_support::GameFixture {
    rolling_driver::RollingDriver<PaniPuriView_2> rolling{*this, [](PaniPuriView_2& v) { return v.cutter(); },
                                                          kCutterHome};
    PaniPuriView_2*& view = rolling.view;
    void SetUp() override { rolling.open(); }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
};

TEST_F(PaniPuriView_2Test, RollsTheDoughCutsSevenPurisAndHandsOver) {
    for (int i = 1; i <= PaniPuriView_2::kPuris; ++i) {
        EXPECT_EQ(view->cutPuri(i)->getScaleX(), 0);
    }
    rolling.rollsTheDough();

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
    rolling.pinOnlyInsideItsDropArea();
}

TEST_F(PaniPuriView_2Test, PropsOfOtherStepsAndMovingPropsAreNotTaken) {
    rolling.otherStepsAndMovingPropsAreNotTaken();  // the cutter is not taken while it slides in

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
    drag(rolling_driver::kPinHome, {600, 650}, 0.1);
    EXPECT_TRUE(logged("pos_cutting_use[2]=Vec2(POSX*600,POSY*650);"));
    EXPECT_EQ(view->touchLogCount(), 3);
}

}  // namespace
