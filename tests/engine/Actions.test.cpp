// Action timing at frame granularity, composition and easing end points.
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/ProgressBar.h"
#include "engine/Scene.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Runs actions on a node and checks its state after exact numbers of frames, each a sixtieth of a
// second. The fixture puts a fresh node into a running scene; a test starts actions, advances with
// frames(n), then reads the node or the values its callbacks left. Expected counts are seconds
// times 60, so 0.1 s is 6 frames. Finished actions drop out of the running count, which several
// tests use to prove an end.
struct ActionsTest : ::testing::Test, EngineFixture {
    Node* node = nullptr;
    void SetUp() override { node = runScene()->addChild(std::make_unique<Node>()); }
};

TEST_F(ActionsTest, DelayThenCallFunctionFiresOnTheEighteenthFrame) {
    int firedAt = -1;
    int frame = 0;
    node->runAction(sequence(delay(0.3), callFunc([&] { firedAt = frame; })));
    // The callback reads this counter by reference while frames(1) runs, so firedAt holds the
    // number of the frame in progress, counted from 1.
    for (frame = 1; frame <= 30; ++frame) {
        frames(1);
    }
    // Started between frames: advances from the next frame; 0.3 s = 18 frames.
    EXPECT_EQ(firedAt, 18);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ActionStartedInsideAFrameWaitsForTheNext) {
    int calls = 0;
    node->runAction(sequence(delay(0), callFunc([&] {
                                 // A new move started from inside the action step.
                                 node->runAction(moveTo(1.0 / 60.0, {10, 0}));
                                 ++calls;
                             })));
    // The empty delay ends at once, so the callback runs in this frame. The move it starts lasts
    // one frame but must not use this one: x is still 0 here and 10 after the next.
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(ActionsTest, InstantPartsOfASequenceTakeNoTime) {
    std::vector<std::string> order;
    node->runAction(sequence(place({5, 5}), callFunc([&] { order.push_back("a"); }), hide(),
                             moveTo(0.5, {100, 5}), callFunc([&] { order.push_back("b"); }), show()));
    // One frame runs place, the first callback and hide, and still gives the move its share of
    // time, which is why x is already above 5.
    frames(1);
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    EXPECT_FALSE(node->isVisible());
    EXPECT_GT(node->getPositionX(), 5.0f);
    frames(29);  // the move's 30th frame ends it; the rest follows at once
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(100, 5));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, RepeatForeverNeverFinishesAndRepeatNDoesExactlyN) {
    int forever = 0, counted = 0;
    node->runAction(repeatForever(sequence(delay(0.1), callFunc([&] { ++forever; }))));
    auto* other = node->getParent()->addChild(std::make_unique<Node>());
    other->runAction(repeat(sequence(delay(0.1), callFunc([&] { ++counted; })), 3));
    // The counted repeat is done after 3 x 6 = 18 frames, and the other 582 must add nothing to
    // it.
    frames(600);
    EXPECT_EQ(forever, 100);  // every 6 frames, no drift
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_EQ(other->numberOfRunningActions(), 0);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, RepeatForeverOfInstantActionsRunsOncePerFrame) {
    int calls = 0;
    // An instant action uses up no time, so repeating it until the frame's time is spent would
    // never end. One run per frame is the limit.
    node->runAction(repeatForever(callFunc([&] { ++calls; })));
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionsTest, EasedAndPlainActionsEndExactlyOnTheirTargets) {
    struct Case {
        const char* name;
        // A factory and not a finished action, so each case gets a new one after the node is back
        // at its start.
        std::function<ActionPtr()> make;
    };
    // Neither 333.3 nor 0.1 has an exact float form, so the equality below holds only if the last
    // step lands on the target itself and not on a rounded sum.
    const Vec2 target{333.3f, 0.1f};
    const std::vector<Case> cases = {
        {"move", [&] { return moveTo(0.7, target); }},
        {"ease-out", [&] { return easeOut(moveTo(0.7, target), 2.0f); }},
        {"ease-back-out", [&] { return easeBackOut(moveTo(0.7, target)); }},
        {"ease-back-in", [&] { return easeBackIn(moveTo(0.7, target)); }},
        {"jump", [&] { return jumpTo(0.7, target, 80, 3); }},
    };
    for (const auto& c : cases) {
        node->setPosition(0.2f, 17.0f);
        node->runAction(c.make());
        // 0.7 s x 60 = 42 frames.
        frames(42);
        EXPECT_EQ(node->getPosition(), target) << c.name;
        EXPECT_EQ(node->numberOfRunningActions(), 0) << c.name;
    }
}

TEST_F(ActionsTest, EaseBackOutOvershootsBeforeSettling) {
    node->runAction(easeBackOut(moveTo(1.0, {100, 0})));
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        peak = std::max(peak, node->getPositionX());
    }
    EXPECT_GT(peak, 100.0f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(ActionsTest, SpawnRunsBothAndEndsWithTheLonger) {
    // The spawn lasts as long as its longer part, 0.5 s or 30 frames. The zero-length fade marks
    // its end: opacity is still 255 after 12 frames, when scaling is done, and 0 after 18 more.
    node->runAction(sequence(spawn(scaleTo(0.2, 2.0f, 3.0f), rotateTo(0.5, 720)), fadeOut(0)));
    frames(12);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 3.0f);
    EXPECT_LT(node->getRotation(), 720.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    frames(18);
    EXPECT_EQ(node->getRotation(), 720.0f);  // rotate-to does not wrap: two turns
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, StopAllActionsFromInsideACallFunctionEndsTheRest) {
    int after = 0;
    // The callback stops actions while they are being stepped. That must drop the rest of its own
    // sequence and also the second action, whose first delay has not yet passed.
    node->runAction(sequence(callFunc([&] { node->stopAllActions(); }), callFunc([&] { ++after; })));
    node->runAction(repeatForever(sequence(delay(0.1), callFunc([&] { ++after; }))));
    frames(30);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, FadesRotationsProgressAndFrameAnimation) {
    node->setOpacity(0);
    node->runAction(sequence(fadeIn(0.1), fadeTo(0.1, 180), rotateBy(0.1, -90)));
    frames(6);
    EXPECT_EQ(node->getOpacity(), 255);
    frames(12);
    EXPECT_EQ(node->getOpacity(), 180);
    EXPECT_EQ(node->getRotation(), -90.0f);

    testing_support::writeRawImage(asset("a.raw"), 2, 2, {255, 0, 0, 255});
    testing_support::writeRawImage(asset("b.raw"), 3, 3, {0, 255, 0, 255});
    auto* sprite = node->addChild(Sprite::create("a.raw"));
    sprite->runAction(animate({"a.raw", "b.raw"}, 0.1));
    // At 0.1 s a picture the first takes six frames, so the seventh is inside the second.
    frames(7);
    EXPECT_EQ(sprite->getTexture()->name(), "b.raw");
    frames(30);
    EXPECT_EQ(sprite->getTexture()->name(), "b.raw");  // the last frame stays

    auto* bar = node->addChild(ProgressBar::create("a.raw"));
    bar->runAction(sequence(delay(0), progressTo(6.0, 100)));
    // 6 s are 360 frames, so 180 is halfway. The tolerance of 1 leaves room for a few frames
    // either way.
    frames(180);
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 1.0f);
    frames(180);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
}

}  // namespace
