// The dough station played as a player would, for every dish that has it:
// flour, salt, water and the whisk onto the bowl, then the hand-over; the
// misses, the moving props and the props of later steps. A dish's view test
// derives its fixture from DoughDriver<View> and runs each play below.
#pragma once

#include "shared/stations/Dough.h"
#include "support/GameFixture.h"

#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace testing_support {

template <class View>
struct DoughDriver : ::testing::Test, GameFixture {
    // The station's fixed points (the factors are 1 on the headless screen).
    static constexpr engine::Vec2 kBowl{506, 280};
    static constexpr engine::Vec2 kNowhere{900, 600};
    static constexpr engine::Vec2 kHomes[] = {{159, 264}, {291, 363}, {872, 255}, {163, 267}};

    View* view = nullptr;
    void SetUp() override {
        show(View::createScene());
        view = layer<View>();
        ASSERT_NE(view, nullptr);
    }
    const Dough& dough() const { return view->station(); }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    engine::Sprite* prop(int step) const { return view->propOfStep(step); }
    engine::Sprite* hand() const { return view->frame.hintLayer->hand(); }
    bool handParked() const { return hand()->getPosition() == view->frame.hintLayer->parked(); }
    /// The hand has just set off from `from` (a few frames of its 2 s slide).
    ::testing::AssertionResult handLeaving(engine::Vec2 from) const {
        const engine::Vec2 at = hand()->getPosition();
        if (std::abs(at.x - from.x) < 12 && std::abs(at.y - from.y) < 12) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "hand at (" << at.x << ", " << at.y << ")";
    }
    /// Drags step's prop from its home onto the bowl at `at`; the time of the drop.
    double dropOnBowl(int step, engine::Vec2 at = kBowl) {
        drag(kHomes[step - 1], at, 0.3);
        return now();
    }

    /// Four drops make the dough; the view fades to nextView.
    void playToTheHandOver(const std::string& nextView) {
        EXPECT_EQ(seqNo(), 1);
        EXPECT_TRUE(engine.input().isEnabled());
        EXPECT_EQ(dough().flourInBowl()->getScaleX(), 0);
        EXPECT_EQ(dough().dough()->getOpacity(), 0);
        EXPECT_GT(prop(1)->numberOfRunningActions(), 0);  // sliding in
        EXPECT_GT(prop(3)->getPositionX(), 1024);         // the jug waits off-screen right
        EXPECT_LT(prop(4)->getPositionX(), 0);            // the whisk off-screen left
        until(0, 1.0);
        EXPECT_TRUE(near(prop(1)->getPosition(), kHomes[0]));
        EXPECT_TRUE(near(prop(2)->getPosition(), kHomes[1]));
        until(0, 1.05);
        EXPECT_TRUE(handLeaving(kHomes[0]));  // the first hint, 1 s in

        // Flour, salt, water: each grows in the bowl, the next step 2 s later.
        engine::Sprite* inBowl[] = {dough().flourInBowl(), dough().saltInBowl(), dough().waterInBowl()};
        for (int step = 1; step <= 3; ++step) {
            ASSERT_EQ(seqNo(), step);
            ASSERT_FALSE(prop(step)->numberOfRunningActions()) << step;
            const double dropped = dropOnBowl(step);
            EXPECT_FALSE(dragging()) << step;
            EXPECT_TRUE(handParked()) << step;
            if (step == 2) {  // the salt stream starts 0.7 s in
                until(dropped, 0.65);
                EXPECT_FALSE(dough().saltStream()->isActive());
                until(dropped, 0.75);
                EXPECT_TRUE(dough().saltStream()->isActive());
            }
            until(dropped, 1.95);
            EXPECT_EQ(seqNo(), step) << step;
            until(dropped, 2.05);
            EXPECT_EQ(seqNo(), step + 1) << step;
            EXPECT_FLOAT_EQ(inBowl[step - 1]->getScaleX(), 1.0f) << step;
            // The hint shows the next prop; the whisk's starts 50 below its home.
            EXPECT_TRUE(handLeaving(kHomes[step] - engine::Vec2(0, step == 3 ? 50 : 0))) << step;
            until(dropped, 2.55);  // the next prop has slid in
        }
        EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 3);
        EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 3);

        // The whisk stirs; the ingredients fade into dough.
        for (int step = 1; step <= 3; ++step) {
            EXPECT_GT(prop(step)->getPositionX(), 1024) << step;  // gone right
        }
        EXPECT_TRUE(near(prop(4)->getPosition(), kHomes[3]));
        const double whisked = dropOnBowl(4);
        until(whisked, 1.0);
        EXPECT_TRUE(dough().stirringWhisk()->isVisible());
        const auto stir = tracedTimes("loop", "stir_loop.mp3");  // while the whisk goes round
        ASSERT_EQ(stir.size(), 1u);
        EXPECT_NEAR(stir[0] - whisked, 0.5, 0.02);
        EXPECT_EQ(traced("stop", "stir_loop.mp3"), 0);
        EXPECT_FALSE(prop(4)->isVisible());
        until(whisked, 3.0);
        const auto stirred = tracedTimes("stop", "stir_loop.mp3");
        ASSERT_EQ(stirred.size(), 1u);
        EXPECT_NEAR(stirred[0] - whisked, 0.5 + 2.4, 0.02);
        EXPECT_EQ(dough().dough()->getOpacity(), 255);
        EXPECT_EQ(dough().flourInBowl()->getOpacity(), 0);
        EXPECT_FALSE(dough().stirringWhisk()->isVisible());
        until(whisked, 3.25);
        EXPECT_EQ(seqNo(), 4);
        until(whisked, 3.35);
        EXPECT_EQ(seqNo(), View::kLastSeqNo);
        EXPECT_TRUE(handParked());  // no hint after the whisk
        EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 4);
        until(whisked, 3.75);
        EXPECT_FALSE(engine.scenes().isFading());
        until(whisked, 3.85);
        EXPECT_TRUE(engine.scenes().isFading());
        until(whisked, 4.5);
        EXPECT_EQ(sceneName(), nextView);
        EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 4);
        EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 4);
    }

    /// A miss (far away, or with the finger just outside the bowl's box)
    /// sends the prop home and keeps the step; a touch end is logged when
    /// the dish logs them. A drop high on the bowl leaves right at that height.
    void missGoesHomeAndKeepsTheStep(bool logsTouchEnds) {
        until(0, 1.0);
        const engine::Rect bowl = dough().bowlFront()->getBoundingBox();
        for (engine::Vec2 miss : {kNowhere, engine::Vec2(bowl.maxX() + 2, kBowl.y)}) {
            drag(kHomes[0], miss, 0.3);
            const double missed = now();
            EXPECT_FALSE(dragging());
            EXPECT_TRUE(handParked());     // no hint restarted
            down(prop(1)->getPosition());  // on its way home: not taken
            EXPECT_FALSE(dragging());
            up(prop(1)->getPosition());
            until(missed, 0.3);
            EXPECT_TRUE(near(prop(1)->getPosition(), kHomes[0]));
            EXPECT_EQ(seqNo(), 1);
        }
        EXPECT_EQ(logged("Vec2(POSX*900,POSY*600)"), logsTouchEnds);

        until(now(), 2.0);
        EXPECT_EQ(seqNo(), 1);
        const engine::Vec2 high{506, 400};
        const double dropped = dropOnBowl(1, high);
        down(prop(1)->getPosition());  // pouring: not to be taken again
        EXPECT_FALSE(dragging());
        up(prop(1)->getPosition());
        until(dropped, 2.05);
        EXPECT_EQ(seqNo(), 2);
        until(dropped, 2.25);
        EXPECT_TRUE(near(prop(1)->getPosition(), {1200, high.y}));
    }

    /// Props that still slide in, and props of later steps, are not taken.
    void onlyTheCurrentStepsRestingPropIsTaken() {
        frames(5);  // the flour pack slides in
        down(prop(1)->getPosition());
        EXPECT_FALSE(dragging());
        up(prop(1)->getPosition());
        until(0, 1.0);
        down(kHomes[1]);  // the salt belongs to step 2
        EXPECT_FALSE(dragging());
        up(kHomes[1]);

        double dropped = 0;
        for (int step = 1; step <= 2; ++step) {
            dropped = dropOnBowl(step);
            until(dropped, 2.05);
        }
        // Step 3 has begun, but the jug slides in until 2.5 s after the salt.
        ASSERT_EQ(seqNo(), 3);
        until(dropped, 2.3);
        const engine::Vec2 sliding = prop(3)->getPosition();
        ASSERT_LT(sliding.x, 1024);  // on screen, still moving
        down(sliding);
        EXPECT_FALSE(dragging());
        up(sliding);
        until(dropped, 2.55);
        down(kHomes[2]);
        EXPECT_TRUE(dragging());
        EXPECT_EQ(prop(3)->getLocalZOrder(), 4);
        move(kBowl);
        up(kBowl);
        const double poured = now();
        // The whisk too, 2.5 s after the water.
        until(poured, 2.05);
        ASSERT_EQ(seqNo(), 4);
        down(prop(4)->getPosition());
        EXPECT_FALSE(dragging());
        up(prop(4)->getPosition());
        until(poured, 2.55);
        down(kHomes[3]);
        EXPECT_TRUE(dragging());
    }
};

}  // namespace testing_support
