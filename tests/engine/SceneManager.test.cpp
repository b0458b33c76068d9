// Scene replacement and the fade through black.
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Checks how one scene replaces another through a timed fade, using a layer in each scene that
// counts its frames, its touches and its own destruction. The fixture starts the old scene, and
// each test requests a change and then advances frames, since a request takes effect only while
// frames run. The destruction counters live in the fixture, so they can still be read after a
// scene and its layer are gone.
struct Probe : Layer {
    int* destroyed;
    int steps = 0;
    int touches = 0;
    explicit Probe(int* d) : destroyed(d) {
        // A zero delay inside the endless repeat gives one step per frame, which lets the tests
        // compare steps with frame counts.
        runAction(repeatForever(sequence(delay(0), callFunc([this] { ++steps; }))));
        TouchOneByOne l;
        l.began = [this](const Touch&) {
            ++touches;
            return true;
        };
        addTouchListener(l);
    }
    ~Probe() override { ++*destroyed; }
};

struct FadeTest : ::testing::Test, EngineFixture {
    int oldDestroyed = 0, newDestroyed = 0;
    Probe* oldLayer = nullptr;
    Probe* newLayer = nullptr;
    void SetUp() override {
        auto scene = Scene::create("Old");
        oldLayer = scene->addChild(std::make_unique<Probe>(&oldDestroyed));
        engine.scenes().runWithScene(std::move(scene));
        frames(1);
    }
    // Ownership goes to the caller with the scene, while newLayer stays a plain pointer into it,
    // usable only as long as that scene lives.
    std::unique_ptr<Scene> next(const char* name) {
        auto scene = Scene::create(name);
        newLayer = scene->addChild(std::make_unique<Probe>(&newDestroyed));
        return scene;
    }
    // Touches are only queued here; a frame has to run before a layer can count them.
    void tap() {
        engine.input().queueTouch(TouchPhase::Began, 0, {500, 300});
        engine.input().queueTouch(TouchPhase::Ended, 0, {500, 300});
    }
};

TEST_F(FadeTest, BothScenesRunInputIsOffAndTheOldSceneGoesAtTheEnd) {
    engine.scenes().replaceSceneWithFade(0.5f, next("New"));
    frames(1);  // the fade starts at this frame's safe point
    ASSERT_TRUE(engine.scenes().isFading());
    const int oldBefore = oldLayer->steps;
    // At 60 frames a second the 0.5 s fade lasts 30 frames. Both layers gain ten steps here, yet
    // the running scene is still the old one until the fade ends.
    frames(10);
    EXPECT_EQ(oldLayer->steps, oldBefore + 10);
    EXPECT_EQ(newLayer->steps, 10);
    EXPECT_EQ(engine.scenes().runningScene()->getName(), "Old");
    tap();
    frames(1);
    EXPECT_EQ(oldLayer->touches + newLayer->touches, 0);

    // The veil: dark in the middle of the fade.
    frames(4);  // 15 of 30 frames
    engine.render();
    ASSERT_EQ(platform.recorder.fills.size(), 1u);
    EXPECT_GE(platform.recorder.fills[0].second.a, 250);

    frames(15);
    EXPECT_FALSE(engine.scenes().isFading());
    // The old scene has been destroyed by now, so oldLayer must not be read from here on.
    EXPECT_EQ(oldDestroyed, 1);
    EXPECT_EQ(engine.scenes().runningScene()->getName(), "New");
    tap();
    frames(1);
    // Exactly one touch shows that the tap made during the fade was dropped, not held back until
    // input returned.
    EXPECT_EQ(newLayer->touches, 1);
    // Scene changes are in the trace once each, when they take over.
    std::vector<std::string> scenes;
    for (const auto& e : engine.trace().events()) {
        if (e.kind == "scene")
            scenes.push_back(e.text);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Old", "New"}));
}

TEST_F(FadeTest, ASecondRequestDuringAFadeIsIgnoredAndLogged) {
    engine.scenes().replaceSceneWithFade(0.5f, next("New"));
    frames(2);
    int thirdDestroyed = 0;
    // Built by hand because next() would repoint newLayer and share newDestroyed with the scene
    // that is fading in.
    auto third = Scene::create("Third");
    third->addChild(std::make_unique<Probe>(&thirdDestroyed));
    engine.scenes().replaceSceneWithFade(0.5f, std::move(third));
    EXPECT_EQ(thirdDestroyed, 1);           // refused at once
    engine.scenes().replaceScene(nullptr);  // a failed factory keeps the scene
    frames(60);
    EXPECT_EQ(engine.scenes().runningScene()->getName(), "New");
    // One message for the refused fade and one for the null scene.
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(FadeTest, ARequestFromTheOutgoingScenesTimerDuringTheFadeIsIgnored) {
    oldLayer->scheduleOnce("late", 0.2f,
                           [this] { engine.scenes().replaceSceneWithFade(0.5f, Scene::create("Late")); });
    engine.scenes().replaceSceneWithFade(0.5f, next("New"));
    // The timer fires after about 12 frames, in mid-fade. 61 frames cover the starting frame, this
    // fade and another 30-frame one, so a request that was merely postponed would also show up.
    frames(61);
    EXPECT_EQ(engine.scenes().runningScene()->getName(), "New");
    EXPECT_FALSE(engine.scenes().isFading());
}

TEST_F(FadeTest, EndAndWindowSizes) {
    EXPECT_EQ(engine.scenes().getWinSize(), Size(1024, 768));
    // A screen unlike the design size is needed to tell the two getters apart once the design
    // resolution is set.
    platform.screen = {1334, 750};
    EXPECT_EQ(engine.scenes().getWinSize(), Size(1334, 750));  // before the design size is set
    engine.scenes().setDesignResolution(1024, 768);
    EXPECT_EQ(engine.scenes().getWinSize(), Size(1024, 768));
    EXPECT_EQ(engine.scenes().getFrameSize(), Size(1334, 750));
    EXPECT_FALSE(engine.scenes().hasEnded());
    engine.scenes().end();
    EXPECT_TRUE(engine.scenes().hasEnded());
}

}  // namespace
