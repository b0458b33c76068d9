// Random play: the same seed plays the same events, the written script
// replays what the monkey did, and each kind of failure is caught and
// shrunk to the event that shows it.
#include "devtools/Monkey.h"
#include "app/Application.h"
#include "app/GameState.h"
#include "app/PlayScript.h"
#include "app/SceneRouter.h"
#include "backends/headless/HeadlessPlatform.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "shared/HostBridge.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TestWorld : MonkeyWorld {
    TestWorld() : game(platform) {
        game.setAssetRoot(QCHEF_ASSET_DIR);
        game.setHost(std::make_unique<HeadlessHostBridge>());
        resetGameState();
        (void)app.applicationDidFinishLaunching();
    }
    engine::Engine& engine() override { return game; }
    backends::HeadlessPlatform platform;
    engine::Engine game;
    Application app;
};

MonkeyOptions options(std::uint64_t seed, long events, const std::string& start = {}) {
    MonkeyOptions o;
    o.seed = seed;
    o.events = events;
    o.start = start;
    o.makeWorld = [] { return std::make_unique<TestWorld>(); };
    o.print = [](const std::string&) {};
    return o;
}

// A screen whose every touch does what a faulty view might do.
enum class Trap { InputOff, Crash, NoBackKey, Loading, EndsAtOnce };

std::unique_ptr<engine::Scene> trapScene(Trap trap) {
    auto scene = engine::Scene::create("Trap");
    engine::Node* layer = scene->addChild(std::make_unique<engine::Node>());
    engine::TouchAllAtOnce touch;
    touch.began = [trap](const std::vector<engine::Touch>& t) {
        // Only the right half of the screen is a trap, so not every
        // event is needed to show it.
        if (t.front().designLocation.x < 512) {
            return;
        }
        if (trap == Trap::InputOff) {
            engine::Engine::get().input().setEnabled(false);
        } else if (trap == Trap::Crash) {
            std::abort();
        } else if (trap == Trap::EndsAtOnce) {
            engine::Engine::get().scenes().end();  // no quit popup first
        }
    };
    layer->addTouchListener(touch);
    if (trap == Trap::Loading) {
        // A loading screen from the start: the back key does nothing for
        // its 6 s, then leaves for the title.
        isLoadingScreen = true;
        layer->scheduleOnce("loaded", 6, [] { isLoadingScreen = false; });
        layer->addKeyListener({[](engine::KeyCode) {
            if (!isLoadingScreen) {
                engine::Engine::get().scenes().replaceScene(SceneRouter::sceneFor("Mainscreen"));
            }
        }});
    }
    return scene;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Monkey, SameSeedPlaysTheSameEventsAndAnotherSeedOthers) {
    const monkey::Result a = monkey::play(options(7, 300, "SamosaView_4"));
    const monkey::Result b = monkey::play(options(7, 300, "SamosaView_4"));
    const monkey::Result c = monkey::play(options(8, 300, "SamosaView_4"));
    EXPECT_EQ(a.failure, monkey::Failure::None) << a.message;
    EXPECT_EQ(a.script, b.script);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_NE(a.script, c.script);
}

// The monkey's last life (events and way back), written as a play script
// and run by the play-script runner, does exactly what the monkey saw.
// Inputs in one frame are written "also" and replay in one frame.
TEST(Monkey, ItsScriptReplaysTheSameGame) {
    for (const char* start : {"VadaPav_View_1", "PaniPuriView_3", "Mainscreen"}) {
        MonkeyOptions o = options(3, 250, start);
        o.sameFramePercent = 60;
        const monkey::Result r = monkey::play(o);
        ASSERT_EQ(r.failure, monkey::Failure::None) << r.message;
        EXPECT_NE(r.script.find("\nalso "), std::string::npos) << start;
        const std::string path = ::testing::TempDir() + "monkey-replay.play";
        std::ofstream(path) << r.script;
        PlayScript script;
        std::string error;
        ASSERT_TRUE(script.load(path, &error)) << error;

        TestWorld world;
        ASSERT_TRUE(SceneRouter::startAtClass(start));
        ScriptRunner runner(script, world.game, {});
        while (runner.beforeStep()) {
            world.game.step(backends::HeadlessPlatform::kFrameSeconds);
        }
        EXPECT_EQ(runner.exitCode(), 0) << runner.message();
        std::string trace;
        for (const auto& t : world.game.trace().events()) {
            trace += t.kind + " " + t.text + "\n";
        }
        EXPECT_EQ(trace, r.trace) << start;
    }
}

// Each failure: exit status 1, and a shrunk script that shows it.
TEST(Monkey, CatchesAndShrinksEachKindOfFailure) {
    struct Case {
        Trap trap;
        const char* says;
    } cases[] = {
        {Trap::InputOff, "input off"},
        {Trap::NoBackKey, "no way back"},
        {Trap::Crash, "signal 6"},
        {Trap::EndsAtOnce, "quit unseen"},
    };
    for (const Case& k : cases) {
        MonkeyOptions o = options(11, 200);
        const Trap trap = k.trap;
        o.startFactory = [trap] { return trapScene(trap); };
        o.scriptPath = ::testing::TempDir() + "monkey-failure.play";
        std::remove(o.scriptPath.c_str());
        EXPECT_EQ(runMonkey(o), 1) << k.says;
        const std::string script = readFile(o.scriptPath);
        EXPECT_NE(script.find(k.says), std::string::npos) << script;
        EXPECT_NE(script.find("shrunk from"), std::string::npos) << script;
        // One event is all it takes (a touch on the right half, or any).
        EXPECT_NE(script.find(" events to 1 ("), std::string::npos) << script;
    }
}

// The way back waits while a loading screen shows, as a player would.
TEST(Monkey, WaitsForALoadingScreenOnTheWayBack) {
    MonkeyOptions o = options(11, 1);
    o.startFactory = [] { return trapScene(Trap::Loading); };
    o.scriptPath = ::testing::TempDir() + "monkey-loading.play";
    EXPECT_EQ(runMonkey(o), 0);
}

// A share of the events put several inputs into one frame; with the rate
// at 0 none do.
TEST(Monkey, SomeEventsPutSeveralInputsInOneFrame) {
    const monkey::Result r = monkey::play(options(4, 400, "VadaPav_View_1"));
    EXPECT_EQ(r.failure, monkey::Failure::None) << r.message;
    EXPECT_GT(r.sameFrameEvents, 400 / 20);
    EXPECT_LT(r.sameFrameEvents, 400 / 5);
    MonkeyOptions none = options(4, 400, "VadaPav_View_1");
    none.sameFramePercent = 0;
    EXPECT_EQ(monkey::play(none).sameFrameEvents, 0);
}
