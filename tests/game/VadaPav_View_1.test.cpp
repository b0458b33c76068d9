// Vada pav batter view: seven drops onto the bowl, then the hand-over.
#include "recipes/vadapav/VadaPav_View_1.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::GameFixture;

namespace {

constexpr Vec2 kBowl{506, 280};
constexpr Vec2 kHomes[] = {{159, 264}, {291, 363}, {844, 283}, {148, 215},
                           {248, 303}, {872, 255}, {163, 267}};

struct VadaPavView1Test : ::testing::Test, GameFixture {
    VadaPav_View_1* view = nullptr;
    void SetUp() override {
        show(VadaPav_View_1::createScene());
        view = layer<VadaPav_View_1>();
    }
    void dropOnBowl(int step) { drag(kHomes[step - 1], kBowl, 0.3); }
    void waitUntilStill(Sprite* s) {
        for (int i = 0; i < 600 && s->numberOfRunningActions() > 0; ++i) {
            frames(1);
        }
    }
};

}  // namespace
namespace {

TEST_F(VadaPavView1Test, SevenDropsMakeTheBatterAndHandOver) {
    seconds(1.0);  // the first three props have slid in
    const double stepTimes[] = {2.1, 2.1, 2.9, 2.1, 2.6, 2.6};
    for (int step = 1; step <= 6; ++step) {
        ASSERT_EQ(view->frame.seqNo(), step);
        dropOnBowl(step);
        const double dropped = engine.time();
        EXPECT_FALSE(view->frame.isDragging()) << step;
        seconds(stepTimes[step - 1]);
        // Every ingredient pours with a sound as it reaches the bowl.
        const auto pours = tracedTimes("sound", "pour.mp3");
        ASSERT_EQ(pours.size(), static_cast<std::size_t>(step));
        EXPECT_NEAR(pours.back() - dropped, 0.5, 0.02) << step;
    }
    ASSERT_EQ(view->frame.seqNo(), 7);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 6);
    dropOnBowl(7);
    const double whisked = engine.time();
    seconds(3.0);
    EXPECT_EQ(view->batter()->getOpacity(), 255);
    // The whisk's stir sounds while it goes round the bowl, twice.
    const auto stir = tracedTimes("loop", "stir_loop.mp3"), stirred = tracedTimes("stop", "stir_loop.mp3");
    ASSERT_EQ(stir.size(), 1u);
    ASSERT_EQ(stirred.size(), 1u);
    EXPECT_NEAR(stir[0] - whisked, 0.5, 0.03);
    EXPECT_NEAR(stirred[0] - stir[0], 2.4, 0.02);
    seconds(0.4);
    EXPECT_EQ(view->frame.seqNo(), 8);
    seconds(0.6);
    EXPECT_TRUE(engine.scenes().isFading());
    seconds(0.5);
    EXPECT_EQ(sceneName(), "VadaPav_View_2");
}

// The salt: the drop answers in the let-go's own frame, the pour at the
// tilt, the sprinkle with the stream, the reward last; a miss boops.
TEST_F(VadaPavView1Test, ADropSoundsInItsFrameThenThePourTheSprinkleAndTheReward) {
    seconds(1.0);
    dropOnBowl(1);
    seconds(2.1);
    ASSERT_EQ(view->frame.seqNo(), 2);
    drag(kHomes[1], {700, 600}, 0.3);  // off the bowl
    EXPECT_EQ(tracedTimes("sound", "miss_boop.mp3").size(), 1u);
    seconds(1.0);
    const std::size_t drops = tracedTimes("sound", "drop.mp3").size();
    drag(kHomes[1], kBowl, 0.3);
    const double letGo = engine.time();
    const auto drop = tracedTimes("sound", "drop.mp3");
    ASSERT_EQ(drop.size(), drops + 1);
    EXPECT_NEAR(drop.back(), letGo, 1.0 / 60 + 1e-6);
    seconds(2.0);
    const double pour = tracedTimes("sound", "pour.mp3").back();
    const double sprinkle = tracedTimes("sound", "sprinkle.mp3").back();
    const double reward = tracedTimes("sound", "success_playful_13.mp3").back();
    EXPECT_NEAR(pour - drop.back(), 0.5, 0.02);
    EXPECT_NEAR(sprinkle - drop.back(), 0.7, 0.02);
    EXPECT_GT(reward, sprinkle);
    EXPECT_EQ(tracedTimes("sound", "miss_boop.mp3").size(), 1u);
}

TEST_F(VadaPavView1Test, SlidingOrLaterPropsCannotBeTakenAndAMissKeepsTheStep) {
    down(kHomes[0]);  // the flour pack is still sliding in
    EXPECT_FALSE(view->frame.isDragging());
    up(kHomes[0]);
    seconds(1.0);
    down(kHomes[1]);  // the salt jar belongs to step 2
    EXPECT_FALSE(view->frame.isDragging());
    up(kHomes[1]);
    drag(kHomes[0], {900, 600}, 0.3);  // dropped outside the bowl
    seconds(0.3);
    EXPECT_EQ(view->propOfStep(1)->getPosition(), kHomes[0]);
    EXPECT_EQ(view->frame.seqNo(), 1);
    dropOnBowl(1);
    seconds(2.1);
    EXPECT_EQ(view->frame.seqNo(), 2);
}

TEST_F(VadaPavView1Test, TheChilliIsPickableOnlyAfterItsSlideAndTheHintComesLater) {
    seconds(1.0);
    for (int step = 1; step <= 3; ++step) {
        dropOnBowl(step);
        if (step < 3)
            seconds(2.1);
    }
    seconds(2.1);  // seqNo 4, the chilli still sliding in (2.3 s + 0.5 s)
    EXPECT_EQ(view->frame.seqNo(), 4);
    down(kHomes[3]);
    EXPECT_FALSE(view->frame.isDragging());
    up(kHomes[3]);
    seconds(0.7);
    down(kHomes[3]);
    EXPECT_TRUE(view->frame.isDragging());
}

// Each step's prop, dropped beside the bowl, eases back to its own home in
// 0.3 s with the pick-up sound and no burst; the step waits for a real drop.
TEST_F(VadaPavView1Test, EveryMissGoesBackToItsOwnHomeAndKeepsTheStep) {
    for (int step = 1; step <= 7; ++step) {
        ASSERT_EQ(view->frame.seqNo(), step);
        Sprite* prop = view->propOfStep(step);
        waitUntilStill(prop);
        ASSERT_TRUE(prop->getPosition() == kHomes[step - 1]) << "step " << step;
        const int pickUps = traced("sound", "tool_pick_up.mp3");
        const int bursts = traced("sound", "success_playful_13.mp3");
        drag(kHomes[step - 1], {900, 600}, 0.3);
        EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), pickUps + 1);
        EXPECT_EQ(prop->getLocalZOrder(), 4);
        seconds(0.3);
        EXPECT_TRUE(testing_support::near(prop->getPosition(), kHomes[step - 1])) << "step " << step;
        seconds(2.0);
        EXPECT_EQ(view->frame.seqNo(), step);
        EXPECT_EQ(traced("sound", "success_playful_13.mp3"), bursts);
        dropOnBowl(step);
        for (int i = 0; i < 600 && view->frame.seqNo() == step; ++i) {
            frames(1);
        }
    }
    EXPECT_EQ(view->frame.seqNo(), VadaPav_View_1::kLastSeqNo);
}

}  // namespace
