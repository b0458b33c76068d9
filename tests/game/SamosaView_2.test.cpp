// Samosa wrapper view: rolling pin, rolling, knife, brush and two folds,
// then the hand-over; plus the pin's drop area, the tools that stay held
// after a miss, moving props and quick second taps.
#include "recipes/samosa/SamosaView_2.h"

#include "engine/ParticleSystem.h"
#include "game/stations/RollingDriver.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;
using testing_support::GameFixture;

namespace {

using testing_support::near;
using testing_support::picture;

constexpr Vec2 kDough{499, 394};
constexpr Vec2 kToolHome{884, 286};
constexpr Vec2 kBrushHome{912, 404};

struct SamosaView2Test : ::testing::Test, GameFixture {
    rolling_driver::RollingDriver<SamosaView_2> rolling{*this, [](SamosaView_2& v) { return v.knife(); },
                                                        kToolHome};
    SamosaView_2*& view = rolling.view;
    void SetUp() override { rolling.open(); }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }

    // Each step from its first moment to the next step.
    void cutSheet() {
        drag(kToolHome, kDough, 0.3);
        until(now(), 3.55);
        ASSERT_EQ(seqNo(), 4);
    }
    void oilSheet() {
        drag(kBrushHome, kDough, 0.3);
        until(now(), 1.05);
        ASSERT_EQ(seqNo(), 5);
    }
};

TEST_F(SamosaView2Test, RollsCutsOilsAndFoldsThenHandsOver) {
    // The dust comes right after the background, before the dish title.
    const auto& children = view->getChildren();
    std::size_t i = 0;
    while (i + 1 < children.size() && children[i].get() != view->frame.background) {
        ++i;
    }
    ASSERT_LT(i + 1, children.size());
    EXPECT_NE(dynamic_cast<ParticleSystem*>(children[i + 1].get()), nullptr);
    EXPECT_GT(view->oilBowl()->getPositionX(), 1024);
    EXPECT_GT(view->oilBrush()->getPositionX(), 1024);

    rolling.rollsTheDough();

    drag(kToolHome, kDough, 0.3);
    const double cut = now();
    EXPECT_EQ(picture(view->knife()), "Common_Knife_use.png");
    until(cut, 1.35);
    EXPECT_EQ(picture(view->rolling().dough()), "SamosaView_Cut_Dough.png");
    until(cut, 2.55);
    EXPECT_TRUE(near(view->oilBowl()->getPosition(), kToolHome));
    EXPECT_TRUE(near(view->oilBrush()->getPosition(), kBrushHome));
    until(cut, 3.25);
    EXPECT_EQ(picture(view->rolling().dough()), "dough-cut copy 2.png");
    until(cut, 3.55);
    EXPECT_EQ(seqNo(), 4);

    oilSheet();
    EXPECT_EQ(picture(view->rolling().dough()), "dough-cut-flip.png");
    tap(kDough);  // the brush still moves; the fold does not wait for it
    EXPECT_EQ(picture(view->rolling().dough()), "SamosaView_Fold_1.png");
    until(now(), 0.55);
    EXPECT_EQ(seqNo(), 6);
    const double folded = now();
    tap(kDough);
    EXPECT_EQ(picture(view->rolling().dough()), "SamosaView_Fold_2.png");
    until(folded, 1.45);
    EXPECT_EQ(seqNo(), 6);
    until(folded, 1.55);
    EXPECT_EQ(seqNo(), 7);
    EXPECT_TRUE(engine.scenes().isFading());
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 3);  // the taps are silent
}

// The pin's drop area is a fixed 350 x 200 rectangle, not the dough's box.
TEST_F(SamosaView2Test, ThePinCountsOnlyInsideItsDropArea) {
    rolling.pinOnlyInsideItsDropArea();
}

TEST_F(SamosaView2Test, AMissedKnifeOrBrushStaysHeldAndFollowsTheNextTouch) {
    rolling.otherStepsAndMovingPropsAreNotTaken();  // the knife is not taken while it slides in

    drag(kToolHome, {850, 650}, 0.3);
    EXPECT_TRUE(dragging());
    EXPECT_TRUE(near(view->knife()->getPosition(), {850, 650}));
    EXPECT_EQ(seqNo(), 3);
    down({100, 100});  // anywhere: the knife comes to the finger
    move({120, 500});
    EXPECT_TRUE(near(view->knife()->getPosition(), {120, 500}));
    up({120, 500});
    EXPECT_TRUE(dragging());
    drag({130, 500}, kDough, 0.2);
    EXPECT_FALSE(dragging());
    until(now(), 3.55);
    ASSERT_EQ(seqNo(), 4);

    drag(kBrushHome, {850, 650}, 0.3);
    EXPECT_TRUE(dragging());
    drag({800, 600}, kDough, 0.2);
    EXPECT_FALSE(dragging());
    tap(kDough);  // within 1 s of the brush drop: still step 4
    EXPECT_EQ(seqNo(), 4);
    EXPECT_NE(picture(view->rolling().dough()), "SamosaView_Fold_1.png");
    until(now(), 1.0);
    EXPECT_EQ(seqNo(), 5);
}

TEST_F(SamosaView2Test, LaterPropsAndQuickSecondTapsDoNothing) {
    tap(kDough);  // a fold before anything else
    EXPECT_EQ(picture(view->rolling().dough()), "SamosaView_2_rollDough_1.png");
    EXPECT_EQ(seqNo(), 1);

    rolling.placePin();
    rolling.rollOut();
    cutSheet();
    oilSheet();
    tap(kDough);
    tap(kDough);  // a second tap while the first fold is pending
    EXPECT_EQ(picture(view->rolling().dough()), "SamosaView_Fold_1.png");
    until(now(), 0.55);
    EXPECT_EQ(seqNo(), 6);
    tap(kDough);
    tap(kDough);
    until(now(), 1.55);
    EXPECT_EQ(seqNo(), 7);
    view = nullptr;  // the fade to the chopping view has begun; it frees this view
    until(now(), 0.6);
    EXPECT_EQ(sceneName(), "SamosaView_4");
}

}  // namespace
