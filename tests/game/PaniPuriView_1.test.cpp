// The pani puri dough view driven as a player would: flour, salt, water and
// the whisk dropped into the bowl, then the hand-over; plus misses and
// props that may not be taken yet.
#include "recipes/panipuri/PaniPuriView_1.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;

namespace {

using testing_support::near;

// Fixed points of the view (the factors are 1 on the headless screen).
constexpr Vec2 kBowl{506, 280};
constexpr Vec2 kHomes[] = {{159, 264}, {291, 363}, {872, 255}, {163, 267}};
constexpr Vec2 kNowhere{900, 600};

struct PaniPuriView_1Test : ::testing::Test, testing_support::GameFixture {
    PaniPuriView_1* view = nullptr;
    void SetUp() override {
        show(PaniPuriView_1::createScene());
        view = layer<PaniPuriView_1>();
        ASSERT_NE(view, nullptr);
    }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    engine::Sprite* hand() const { return view->frame.hintLayer->hand(); }
    bool handParked() const { return hand()->getPosition() == view->frame.hintLayer->parked(); }
    // The hand has just set off from `from` (a few frames of its 2 s slide).
    ::testing::AssertionResult handLeaving(Vec2 from) const {
        const Vec2 at = hand()->getPosition();
        if (std::abs(at.x - from.x) < 12 && std::abs(at.y - from.y) < 12) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "hand at (" << at.x << ", " << at.y << ")";
    }
    // Drags step's prop from its home into the bowl; the time of the drop.
    double dropInBowl(int step) {
        drag(kHomes[step - 1], kBowl, 0.3);
        return now();
    }
};

TEST_F(PaniPuriView_1Test, FourDropsMakeTheDoughAndHandOver) {
    EXPECT_EQ(seqNo(), 1);
    EXPECT_TRUE(engine.input().isEnabled());
    EXPECT_EQ(view->batter()->getOpacity(), 0);
    EXPECT_GT(view->propOfStep(1)->numberOfRunningActions(), 0);  // sliding in
    EXPECT_LT(view->propOfStep(4)->getPositionX(), 0);            // whisk waits left
    EXPECT_GT(view->propOfStep(3)->getPositionX(), 1024);         // jug waits right
    until(0, 1.0);
    EXPECT_TRUE(near(view->propOfStep(1)->getPosition(), kHomes[0]));
    EXPECT_TRUE(near(view->propOfStep(2)->getPosition(), kHomes[1]));
    until(0, 1.05);
    EXPECT_TRUE(handLeaving(kHomes[0]));  // the first hint, 1 s in

    // Flour, salt, water: each grows in the bowl, the next step 2 s later.
    engine::Sprite* inBowl[] = {view->flourInBowl(), view->saltInBowl(), view->waterInBowl()};
    for (int step = 1; step <= 3; ++step) {
        until(now(), step == 1 ? 0 : 0.6);  // the jug slides in until 2.5 s
        ASSERT_EQ(seqNo(), step);
        const double dropped = dropInBowl(step);
        EXPECT_FALSE(dragging());
        EXPECT_TRUE(handParked());
        if (step == 2) {  // the salt stream starts 0.7 s in
            until(dropped, 0.65);
            EXPECT_FALSE(view->saltStream()->isActive());
            until(dropped, 0.75);
            EXPECT_TRUE(view->saltStream()->isActive());
        }
        until(dropped, 1.95);
        EXPECT_EQ(seqNo(), step);
        until(dropped, 2.05);
        EXPECT_EQ(seqNo(), step + 1);
        EXPECT_FLOAT_EQ(inBowl[step - 1]->getScaleX(), 1.0f) << step;
        // The hint shows the next prop; the whisk's starts 50 below its home.
        EXPECT_TRUE(handLeaving(kHomes[step] - Vec2(0, step == 3 ? 50 : 0))) << step;
    }

    // The whisk stirs; the ingredients fade into dough.
    until(now(), 0.5);
    for (int step = 1; step <= 3; ++step) {
        EXPECT_GT(view->propOfStep(step)->getPositionX(), 1024) << step;  // gone right
    }
    EXPECT_TRUE(near(view->propOfStep(4)->getPosition(), kHomes[3]));
    const double whisked = dropInBowl(4);
    until(whisked, 1.0);
    EXPECT_TRUE(view->stirringWhisk()->isVisible());
    EXPECT_FALSE(view->propOfStep(4)->isVisible());
    until(whisked, 3.0);
    EXPECT_EQ(view->batter()->getOpacity(), 255);
    EXPECT_EQ(view->flourInBowl()->getOpacity(), 0);
    EXPECT_FALSE(view->stirringWhisk()->isVisible());
    until(whisked, 3.25);
    EXPECT_EQ(seqNo(), 4);
    until(whisked, 3.35);
    EXPECT_EQ(seqNo(), PaniPuriView_1::kLastSeqNo);
    EXPECT_TRUE(handParked());  // no hint after the whisk
    until(whisked, 3.75);
    EXPECT_FALSE(engine.scenes().isFading());
    until(whisked, 3.85);
    EXPECT_TRUE(engine.scenes().isFading());
    until(whisked, 4.5);
    EXPECT_EQ(sceneName(), "PaniPuriView_2");
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 4);
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 4);
}

TEST_F(PaniPuriView_1Test, AMissGoesHomeAndKeepsTheStepEvenOverTheBowl) {
    until(0, 1.0);
    // Dropped far away, then with the pack over the bowl but the finger
    // just outside the bowl's box: both miss.
    const engine::Rect bowl = view->bowlFront()->getBoundingBox();
    for (Vec2 miss : {kNowhere, Vec2(bowl.maxX() + 2, kBowl.y)}) {
        drag(kHomes[0], miss, 0.3);
        const double missed = now();
        EXPECT_FALSE(dragging());
        EXPECT_TRUE(handParked());                 // no hint restarted
        down(view->propOfStep(1)->getPosition());  // on its way home: not taken
        EXPECT_FALSE(dragging());
        up(view->propOfStep(1)->getPosition());
        until(missed, 0.3);
        EXPECT_TRUE(near(view->propOfStep(1)->getPosition(), kHomes[0]));
        EXPECT_EQ(seqNo(), 1);
    }
    until(now(), 2.0);
    EXPECT_EQ(seqNo(), 1);
    dropInBowl(1);
    until(now(), 2.05);
    EXPECT_EQ(seqNo(), 2);
}

TEST_F(PaniPuriView_1Test, OnlyTheCurrentStepsRestingPropIsTaken) {
    // The flour pack and the salt pack while they slide in.
    frames(5);
    down(view->propOfStep(1)->getPosition());
    EXPECT_FALSE(dragging());
    up(view->propOfStep(1)->getPosition());
    until(0, 1.0);
    // The salt pack belongs to step 2.
    down(kHomes[1]);
    EXPECT_FALSE(dragging());
    up(kHomes[1]);

    for (int step = 1; step <= 2; ++step) {
        dropInBowl(step);
        until(now(), 2.05);
    }
    // Step 3 has begun, but the jug slides in until 2.5 s after the salt.
    ASSERT_EQ(seqNo(), 3);
    down(view->propOfStep(3)->getPosition());
    EXPECT_FALSE(dragging());
    up(view->propOfStep(3)->getPosition());
    until(now(), 0.5);
    const double poured = dropInBowl(3);
    // The whisk too, 2.5 s after the water.
    until(poured, 2.05);
    ASSERT_EQ(seqNo(), 4);
    down(view->propOfStep(4)->getPosition());
    EXPECT_FALSE(dragging());
    up(view->propOfStep(4)->getPosition());
    until(poured, 2.55);
    down(kHomes[3]);
    EXPECT_TRUE(dragging());
}

}  // namespace
