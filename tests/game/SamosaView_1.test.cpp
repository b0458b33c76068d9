// Samosa dough view: flour, salt, water and the whisk onto the bowl, then
// the hand-over; plus misses, moving props and props of later steps.
#include "recipes/samosa/SamosaView_1.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_support::GameFixture;

namespace {

using testing_support::near;

constexpr Vec2 kBowl{506, 280};
constexpr Vec2 kHomes[] = {{159, 264}, {291, 363}, {872, 255}, {163, 267}};

struct SamosaView1Test : ::testing::Test, GameFixture {
    SamosaView_1* view = nullptr;
    void SetUp() override {
        show(SamosaView_1::createScene());
        view = layer<SamosaView_1>();
        ASSERT_NE(view, nullptr);
    }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    /// Drops the prop of `step` on the bowl at `at`; returns the time of the drop.
    double dropOnBowl(int step, Vec2 at = kBowl) {
        drag(kHomes[step - 1], at, 0.3);
        return now();
    }
};

TEST_F(SamosaView1Test, FourDropsMakeTheDoughAndHandOver) {
    EXPECT_EQ(seqNo(), 1);
    EXPECT_EQ(view->flourInBowl()->getScaleX(), 0);
    EXPECT_EQ(view->dough()->getOpacity(), 0);
    EXPECT_GT(view->propOfStep(3)->getPositionX(), 1024);  // the jug waits off-screen right
    EXPECT_LT(view->propOfStep(4)->getPositionX(), 0);     // the whisk off-screen left
    until(0, 1.0);
    for (int step = 1; step <= 3; ++step) {
        ASSERT_EQ(seqNo(), step);
        ASSERT_FALSE(view->propOfStep(step)->numberOfRunningActions()) << step;
        const double dropped = dropOnBowl(step);
        EXPECT_FALSE(dragging()) << step;
        until(dropped, 1.95);
        EXPECT_EQ(seqNo(), step) << step;
        until(dropped, 2.05);
        EXPECT_EQ(seqNo(), step + 1) << step;
        until(dropped, 2.55);  // the next prop has slid in
    }
    EXPECT_FLOAT_EQ(view->flourInBowl()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(view->saltInBowl()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(view->waterInBowl()->getScaleX(), 1.0f);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 3);
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 3);

    const double whisked = dropOnBowl(4);
    until(whisked, 3.0);
    EXPECT_EQ(view->dough()->getOpacity(), 255);
    EXPECT_EQ(view->flourInBowl()->getOpacity(), 0);
    EXPECT_EQ(seqNo(), 4);
    until(whisked, 3.35);
    EXPECT_EQ(seqNo(), 5);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 4);
    until(whisked, 3.75);
    EXPECT_FALSE(engine.scenes().isFading());
    until(whisked, 3.85);
    EXPECT_TRUE(engine.scenes().isFading());
    until(whisked, 4.4);
    EXPECT_EQ(sceneName(), "SamosaView_2");
}

TEST_F(SamosaView1Test, MovingOrLaterPropsCannotBeTakenAndAMissKeepsTheStep) {
    down(kHomes[0]);  // the flour pack is still sliding in
    EXPECT_FALSE(dragging());
    up(kHomes[0]);
    until(0, 1.0);
    down(kHomes[1]);  // the salt jar belongs to step 2
    EXPECT_FALSE(dragging());
    up(kHomes[1]);

    drag(kHomes[0], {900, 600}, 0.3);  // dropped outside the bowl
    EXPECT_FALSE(dragging());
    down({900, 600});  // on its way home it cannot be caught
    EXPECT_FALSE(dragging());
    up({900, 600});
    seconds(0.3);
    EXPECT_TRUE(near(view->propOfStep(1)->getPosition(), kHomes[0]));
    EXPECT_EQ(seqNo(), 1);
    EXPECT_TRUE(logged("Vec2(POSX*900,POSY*600)"));

    // Dropped high on the bowl: the pack leaves to the right at that height.
    const Vec2 high{506, 400};
    const double dropped = dropOnBowl(1, high);
    down(view->propOfStep(1)->getPosition());  // pouring: not to be taken again
    EXPECT_FALSE(dragging());
    up(view->propOfStep(1)->getPosition());
    until(dropped, 2.25);
    EXPECT_TRUE(near(view->propOfStep(1)->getPosition(), {1200, high.y}));
    EXPECT_EQ(seqNo(), 2);
}

TEST_F(SamosaView1Test, TheJugIsPickableOnlyAfterItsSlideIn) {
    until(0, 1.0);
    double dropped = dropOnBowl(1);
    until(dropped, 2.05);
    dropped = dropOnBowl(2);
    until(dropped, 2.3);
    ASSERT_EQ(seqNo(), 3);
    const Vec2 sliding = view->propOfStep(3)->getPosition();
    ASSERT_LT(sliding.x, 1024);  // on screen, still moving
    down(sliding);
    EXPECT_FALSE(dragging());
    up(sliding);
    until(dropped, 2.55);
    down(kHomes[2]);
    EXPECT_TRUE(dragging());
    EXPECT_EQ(view->propOfStep(3)->getLocalZOrder(), 4);
}

}  // namespace
