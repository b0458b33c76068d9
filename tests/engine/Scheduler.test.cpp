// Run-once timers keyed by name, per-frame updates, cancellation.
#include "engine/Scene.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Runs frames of a sixtieth of a second and records which callbacks fire, in what order and on
// which frame. Timers and updates belong to a node, and they run only while that node is in the
// running scene.
struct SchedulerTest : ::testing::Test, EngineFixture {
    Node* node = nullptr;
    void SetUp() override { node = runScene()->addChild(std::make_unique<Node>()); }
};

TEST_F(SchedulerTest, APendingKeyKeepsItsFirstDelay) {
    std::vector<int> fired;
    int frame = 0;
    // The callback captures frame by reference, so it records the frame on which it fires: 0.5 s *
    // 60 = 30.
    node->scheduleOnce("changeSeqNo", 0.5f, [&] { fired.push_back(frame); });
    for (frame = 1; frame <= 10; ++frame) {
        frames(1);
    }
    node->scheduleOnce("changeSeqNo", 0.1f, [&] { fired.push_back(-1); });  // already pending: ignored
    EXPECT_TRUE(node->isScheduled("changeSeqNo"));
    for (; frame <= 60; ++frame) {
        frames(1);
    }
    EXPECT_EQ(fired, std::vector<int>{30});
    EXPECT_FALSE(node->isScheduled("changeSeqNo"));
}

TEST_F(SchedulerTest, ZeroDelayFiresOnTheNextFrameAndMayRescheduleItself) {
    int count = 0;
    std::function<void()> tick = [&] {
        if (++count < 3) {
            // The key must already be free while its callback runs, or this request would be
            // ignored as pending. The new timer waits for the following frame, so one frame adds
            // one to count.
            node->scheduleOnce("tick", 0, tick);
        }
    };
    node->scheduleOnce("tick", 0, tick);
    EXPECT_EQ(count, 0);
    frames(1);
    EXPECT_EQ(count, 1);
    frames(5);
    EXPECT_EQ(count, 3);
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersAndUnscheduleAllStopsBoth) {
    struct Ticker : Node {
        std::vector<std::string>* log;
        explicit Ticker(std::vector<std::string>* l) : log(l) {}
        void update(float dt) override {
            EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
            log->push_back("update");
        }
    };
    std::vector<std::string> log;
    auto* t = node->addChild(std::make_unique<Ticker>(&log));
    // Scheduled before the update on purpose: the order in the log then cannot come from the order
    // of registration.
    t->scheduleOnce("once", 0, [&] { log.push_back("timer"); });
    t->scheduleUpdate();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "timer"}));
    t->scheduleOnce("again", 1, [&] { log.push_back("late"); });
    t->unscheduleAllCallbacks();
    // Two seconds, well past the 1 s timer; a surviving update would also lengthen the log.
    frames(120);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SchedulerTest, TimersOfNodesOutsideTheRunningSceneDoNotFire) {
    auto loose = std::make_unique<Node>();
    int fired = 0;
    loose->scheduleOnce("x", 0, [&] { ++fired; });
    frames(3);
    EXPECT_EQ(fired, 0);
    // The timer kept its place while the node was detached, and fires on the first frame after it
    // joins the scene.
    node->addChild(std::move(loose));
    frames(1);
    EXPECT_EQ(fired, 1);
}

}  // namespace
