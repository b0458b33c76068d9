// The dispatcher: order, claiming and swallowing, the enabled flag, one
// finger, keys, and conversion into the listener's coordinates.
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Checks input dispatch by running a real scene, queuing touches and keys, stepping frames, and
// comparing the recorded strings with the expected order. Nothing is delivered at the moment of
// queuing; handlers run while a frame is stepped, so each expectation follows at least one frame.
// The helpers attach listeners whose handlers append "name:phase" to one shared list, which makes
// both the order of calls and a missing call visible in a single comparison. Later tests attach
// their own handlers to change the scene from inside a dispatch.
struct EventsTest : ::testing::Test, EngineFixture {
    Scene* scene = nullptr;
    std::vector<std::string> heard;
    void SetUp() override { scene = runScene(); }

    // The claim flag is what began returns, so a listener that declines should log its began and
    // nothing after it. The handlers run long after this call returns, which is why name is
    // captured by value.
    Node* oneByOne(const std::string& name, int z, bool claim, bool swallow) {
        auto* n = scene->addChild(std::make_unique<Layer>(), z);
        TouchOneByOne l;
        l.swallow = swallow;
        l.began = [=](const Touch&) {
            heard.push_back(name + ":began");
            return claim;
        };
        l.moved = [=](const Touch&) { heard.push_back(name + ":moved"); };
        l.ended = [=](const Touch&) { heard.push_back(name + ":ended"); };
        n->addTouchListener(l);
        return n;
    }
    Node* allAtOnce(const std::string& name, int z) {
        auto* n = scene->addChild(std::make_unique<Layer>(), z);
        TouchAllAtOnce l;
        // The number of touches goes into the string, so "all:began1" also proves that one touch
        // came in the batch.
        l.began = [=](const std::vector<Touch>& t) {
            heard.push_back(name + ":began" + std::to_string(t.size()));
        };
        l.ended = [=](const std::vector<Touch>&) { heard.push_back(name + ":ended"); };
        n->addTouchListener(l);
        return n;
    }
    // Stepping a frame for each touch keeps the phases in separate dispatches. Tests that need
    // several inputs within one frame queue them directly instead.
    void touch(TouchPhase p, int id = 0, Vec2 at = {10, 10}) {
        engine.input().queueTouch(p, id, at);
        frames(1);
    }
};

// "high" (z 10) is asked before "low" (z 1). Its swallow flag has no effect because it declines,
// so "low" gets the touch, claims it and alone hears the move and the end. "all-top" hears nothing
// despite z 50: one-by-one listeners are served first whatever their z, and the claim swallowed
// the touch.
TEST_F(EventsTest, OneByOneFirstTopMostFirstAndASwallowedTouchGoesNoFurther) {
    allAtOnce("all-top", 50);
    oneByOne("low", 1, true, true);
    oneByOne("high", 10, false, true);  // sees it, does not claim
    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    EXPECT_EQ(heard, (std::vector<std::string>{"high:began", "low:began", "low:moved", "low:ended"}));
}

TEST_F(EventsTest, AnUnswallowedClaimStillReachesAllAtOnceListeners) {
    oneByOne("claim", 1, true, false);
    allAtOnce("all", 0);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    EXPECT_EQ(heard, (std::vector<std::string>{"claim:began", "all:began1", "claim:ended", "all:ended"}));
}

TEST_F(EventsTest, DisabledDispatcherDeliversNothingAndForgetsALiftedFinger) {
    oneByOne("a", 0, true, true);
    touch(TouchPhase::Began);
    engine.input().setEnabled(false);
    touch(TouchPhase::Ended);  // lifted while off: forgotten
    engine.input().setEnabled(true);
    // Finger 1 would be ignored if finger 0 still counted as down, so a second "a:began" proves
    // that the unseen lift was recorded.
    touch(TouchPhase::Began, 1);  // a new finger works at once
    EXPECT_EQ(heard, (std::vector<std::string>{"a:began", "a:began"}));
}

// The claim belongs to finger 0. Finger 1 is dropped in all three phases, and its lift does not
// end the touch that finger 0 holds.
TEST_F(EventsTest, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
    oneByOne("a", 0, true, true);
    touch(TouchPhase::Began, 0);
    touch(TouchPhase::Began, 1);
    touch(TouchPhase::Moved, 1);
    touch(TouchPhase::Ended, 1);
    touch(TouchPhase::Ended, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:began", "a:ended"}));
}

TEST_F(EventsTest, LocationsArriveInTheListenersCoordinatesAndKeysReachEveryone) {
    auto* n = scene->addChild(std::make_unique<Node>());
    n->setPosition(100, 50);
    n->setScale(2);
    Vec2 got;
    TouchOneByOne l;
    l.began = [&](const Touch& t) {
        got = t.location;
        return true;
    };
    n->addTouchListener(l);
    std::vector<KeyCode> keys;
    n->addKeyListener({[&](KeyCode k) { keys.push_back(k); }});
    // The node undoes its position and then its scale: (120 - 100) / 2 = 10 and (70 - 50) / 2 =
    // 10.
    touch(TouchPhase::Began, 0, {120, 70});
    EXPECT_FLOAT_EQ(got.x, 10);
    EXPECT_FLOAT_EQ(got.y, 10);
    engine.input().queueKey(KeyCode::Back);
    frames(1);
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Back});
}

TEST_F(EventsTest, ASwallowingKeyListenerOnTopKeepsTheKeyFromThoseBelow) {
    std::vector<std::string> keys;
    auto keyNode = [&](const std::string& name, int z, bool swallow) {
        auto* n = scene->addChild(std::make_unique<Layer>(), z);
        KeyListener l;
        l.swallow = swallow;
        // The name is copied because the parameter is gone by the time a key arrives; the list is
        // a local of the test and outlives the frames.
        l.released = [&keys, name](KeyCode) { keys.push_back(name); };
        n->addKeyListener(l);
        return n;
    };
    keyNode("low", 1, false);
    Node* overlay = keyNode("overlay", 10, true);
    keyNode("lower", 0, false);
    engine.input().queueKey(KeyCode::Back);
    frames(1);
    EXPECT_EQ(keys, std::vector<std::string>{"overlay"});
    overlay->removeFromParent();
    keys.clear();
    engine.input().queueKey(KeyCode::Back);
    frames(1);
    // With the overlay gone the key passes through both remaining nodes, higher z first, as
    // neither swallows it.
    EXPECT_EQ(keys, (std::vector<std::string>{"low", "lower"}));
}

TEST_F(EventsTest, AListenerRemovedWithItsNodeInsideAHandlerIsNotCalled) {
    // The victim sits below the killer (z 0 against 5), so it is still waiting its turn when the
    // killer's handler removes it.
    Node* victim = oneByOne("victim", 0, false, true);
    auto* killer = scene->addChild(std::make_unique<Layer>(), 5);
    TouchOneByOne l;
    l.began = [&](const Touch&) {
        // The handler runs for both Began touches. Clearing the pointer keeps the second run from
        // using a node that has been freed.
        if (victim) {
            victim->removeFromParent();
            victim = nullptr;  // freed at this frame's safe point
        }
        heard.push_back("killer");
        // Declining leaves the touch open to listeners below, so the victim's silence comes from
        // its removal and not from a claim. It also means that the lift is delivered to nobody.
        return false;
    };
    killer->addTouchListener(l);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    touch(TouchPhase::Began);
    EXPECT_EQ(heard, (std::vector<std::string>{"killer", "killer"}));
}

}  // namespace

namespace {

// Input queued for one frame: served in the order it came, each input only
// to listeners that existed when it happened, and nothing once a handler has
// asked for a scene change; the scene that takes over starts with input on.
TEST_F(EventsTest, OneFramesInputGoesInOrderToWhatWasThereWhenItHappened) {
    Node* top = nullptr;
    auto* base = scene->addChild(std::make_unique<Layer>(), 0);
    TouchAllAtOnce all;
    all.began = [&](const std::vector<Touch>&) {
        heard.push_back("base:began");
        // The pointer doubles as a flag: base hears a second Began in the same frame and must not
        // add another overlay.
        if (!top) {  // an overlay with its own listeners appears
            top = scene->addChild(std::make_unique<Layer>(), 10);
            TouchOneByOne one;
            one.began = [&](const Touch&) {
                heard.push_back("top:began");
                return true;
            };
            top->addTouchListener(one);
            top->addKeyListener({[&](KeyCode) { heard.push_back("top:key"); }});
        }
    };
    all.ended = [&](const std::vector<Touch>&) { heard.push_back("base:ended"); };
    base->addTouchListener(all);
    base->addKeyListener({[&](KeyCode) { heard.push_back("base:key"); }});

    // All four inputs are queued before the frame starts, thus before the overlay exists. Base
    // therefore hears each of them, although the overlay has higher listeners from the first
    // handler onwards.
    engine.input().queueTouch(TouchPhase::Began, 0, {10, 10});
    engine.input().queueKey(KeyCode::Back);
    engine.input().queueTouch(TouchPhase::Ended, 0, {10, 10});
    engine.input().queueTouch(TouchPhase::Began, 0, {10, 10});
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"base:began", "base:key", "base:ended", "base:began"}));
    heard.clear();
    // This lift shares a frame with the Began that follows. It goes to base, which holds the old
    // touch, while the new touch goes to the overlay.
    engine.input().queueTouch(TouchPhase::Ended, 0, {10, 10});
    touch(TouchPhase::Began);  // the overlay is there now: it claims the touch
    EXPECT_EQ(heard, (std::vector<std::string>{"base:ended", "top:began"}));
    touch(TouchPhase::Ended);

    // A handler asks for a scene change: the rest of the frame goes nowhere,
    // and a finger lifted meanwhile is forgotten.
    heard.clear();
    top->removeFromParent();
    frames(1);
    // This is a second key listener on base; the earlier one still logs "base:key". Switching
    // input on here must not reopen delivery for the rest of the frame once a scene change is
    // asked for.
    base->addKeyListener({[&](KeyCode) {
        engine.input().setEnabled(true);
        engine.scenes().replaceScene(Scene::create("Next"));
    }});
    engine.input().queueKey(KeyCode::Back);
    engine.input().queueTouch(TouchPhase::Began, 0, {10, 10});
    engine.input().queueKey(KeyCode::Back);
    frames(1);
    // Three inputs were queued, but the first key asked for the change, so the touch and the
    // second key are dropped.
    EXPECT_EQ(heard, (std::vector<std::string>{"base:key"}));
    EXPECT_EQ(engine.scenes().runningScene()->getName(), "Next");
}

TEST_F(EventsTest, ASceneTakesOverWithInputOn) {
    engine.scenes().replaceSceneWithFade(0.5f, Scene::create("Faded"));
    frames(2);
    engine.input().setEnabled(false);  // the outgoing scene, during the fade
    frames(30);
    ASSERT_EQ(engine.scenes().runningScene()->getName(), "Faded");
    EXPECT_TRUE(engine.input().isEnabled());
    // The same rule is checked for a replacement without a fade, which needs one frame to take
    // effect.
    engine.input().setEnabled(false);
    engine.scenes().replaceScene(Scene::create("AtOnce"));
    frames(1);
    EXPECT_TRUE(engine.input().isEnabled());
}

}  // namespace
