// The play-script runner: how long a command takes, in frames.
#include "app/PlayScript.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using testing_support::GameFixture;

namespace {

struct PlayScriptTest : ::testing::Test, GameFixture {
    // Frames the one-line script takes to run.
    int framesFor(const std::string& line) {
        const std::string path = platform.dataDir() + "/one.play";
        std::ofstream(path) << line << "\n";
        PlayScript script;
        std::string error;
        EXPECT_TRUE(script.load(path, &error)) << error;
        ScriptRunner runner(script, engine, nullptr);
        int n = 0;
        while (runner.beforeStep()) {
            engine.step(1.0 / 60.0);
            ++n;
        }
        EXPECT_EQ(runner.exitCode(), 0) << runner.message();
        return n;
    }
};

// Seconds are read as written: 0.6 s is 36 frames, not 37 (0.6 in single
// precision lies just above 0.6 and rounds up a frame).
TEST_F(PlayScriptTest, WaitsAndDragsTakeTheirSecondsInWholeFrames) {
    struct Case {
        const char* line;
        int frames;
    };
    const Case cases[] = {
        {"wait 0.6", 36},     {"wait 1.2", 72},  {"wait 2.4", 144}, {"wait 0.3", 18},
        {"wait 0.61", 37},    {"wait 1.15", 69}, {"wait 0", 0},     {"drag 1 1 9 9 0.6", 38},
        {"drag 1 1 9 9", 32}, {"tap 5 5", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framesFor(c.line), c.frames) << c.line;
    }
}

// The runner reads the trace as the game goes, so an expect still finds a
// sound played many thousand events ago, though the trace keeps only the
// newest.
TEST_F(PlayScriptTest, AnExpectLooksBackFurtherThanTheKeptTrace) {
    const std::string path = platform.dataDir() + "/long.play";
    std::ofstream(path) << "wait 0.05\nexpect sound first.mp3\nexpect host cacheInterstitial\n";
    PlayScript script;
    std::string error;
    ASSERT_TRUE(script.load(path, &error)) << error;
    ScriptRunner runner(script, engine, nullptr);
    int frame = 0;
    while (runner.beforeStep()) {
        if (frame++ == 0) {
            engine.trace().record(0, "sound", "first.mp3");
            engine.trace().record(0, "host", "cacheInterstitial");
        }
        for (std::size_t i = 0; i < engine::Trace::kKept / 2 - 2; ++i) {  // far more than a frame makes
            engine.trace().record(0, "sound", "tool_pick_up.mp3");
        }
        engine.step(1.0 / 60.0);
    }
    EXPECT_EQ(runner.exitCode(), 0) << runner.message();
}

// "also": the command's first input goes in the frame of the last input of
// the command before it, after that input.
TEST_F(PlayScriptTest, AlsoPutsAnInputIntoTheFrameOfTheOneBefore) {
    struct Case {
        const char* lines;
        int frames;
    };
    const Case cases[] = {
        {"key back\nalso down 5 5", 1},
        {"tap 1 1\nalso tap 2 2", 3},
        {"drag 1 1 9 9 0.6\nalso key back", 38},
        {"key back\nalso key other\nalso up 3 3", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framesFor(c.lines), c.frames) << c.lines;
    }

    for (const char* bad :
         {"also key back", "wait 1\nalso tap 1 1", "tap 1 1\nalso wait 1", "key back\nalso"}) {
        const std::string path = platform.dataDir() + "/bad.play";
        std::ofstream(path) << bad << "\n";
        PlayScript script;
        std::string error;
        EXPECT_FALSE(script.load(path, &error)) << bad;
        EXPECT_NE(error.find("also"), std::string::npos) << error;
    }
}

}  // namespace
