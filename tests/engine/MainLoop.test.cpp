// The main loop every backend shares: frames due by real time, the cap on
// catching up, the background, and the ways it stops.
#include "engine/MainLoop.h"
#include "engine/Scene.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::EngineFixture;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct MainLoopTest : ::testing::Test, EngineFixture {
    void SetUp() override { runScene(); }
};

TEST_F(MainLoopTest, RealTimeStepsWholeFramesAndKeepsTheRest) {
    MainLoop loop(engine);
    struct Case {
        double elapsed;
        int steps;
    };
    // 0.4 + 0.7 frames make one; 2.5 frames make two and leave a half, which
    // the next 0.5 completes.
    const Case cases[] = {{0.4 * kFrame, 0}, {0.7 * kFrame, 1}, {2.5 * kFrame, 2}, {0.5 * kFrame, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(loop.advance(c.elapsed), c.steps) << c.elapsed / kFrame << " frames";
    }
    EXPECT_EQ(engine.frame(), 4u);
    EXPECT_NEAR(engine.time(), 4 * kFrame, 1e-12);
}

TEST_F(MainLoopTest, ALongStallIsCappedAndNotReplayed) {
    MainLoop loop(engine);
    EXPECT_EQ(loop.advance(2.0), MainLoop::kMaxCatchUpSteps);
    EXPECT_EQ(loop.advance(0.5 * kFrame), 0);
    EXPECT_NEAR(loop.secondsUntilDue(), 0.5 * kFrame, 1e-12);
}

TEST_F(MainLoopTest, InTheBackgroundRealTimeStepsNothingButStepOneDoes) {
    MainLoop loop(engine);
    engine.scenes().stopAnimation();
    EXPECT_EQ(loop.advance(10 * kFrame), 0);
    EXPECT_EQ(loop.stepOne(), 1);
    engine.scenes().startAnimation();
    // The time spent in the background is not caught up.
    EXPECT_EQ(loop.advance(0.5 * kFrame), 0);
    EXPECT_EQ(engine.frame(), 1u);
}

TEST_F(MainLoopTest, BeforeStepFalseStopsBeforeTheFrame) {
    int calls = 0;
    MainLoop loop(engine, [&](Engine&) { return ++calls < 3; });
    while (loop.stepOne() > 0) {
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(engine.frame(), 2u);
    EXPECT_FALSE(loop.running());
    EXPECT_EQ(loop.advance(1.0), 0);
}

TEST_F(MainLoopTest, TheGameEndingStopsTheLoopWithinItsFrames) {
    MainLoop loop(engine, [&](Engine& e) {
        if (e.frame() == 1) {
            e.scenes().end();
        }
        return true;
    });
    EXPECT_EQ(loop.advance(3 * kFrame), 2);  // the end applies at the second frame's safe point
    EXPECT_FALSE(loop.running());
    EXPECT_EQ(loop.stepOne(), 0);
}

}  // namespace
