// The frame-time table of --frame-stats: its figures from known times, and
// which scene each stepped frame counts for. (Times are fed in or not looked
// at: the wall clock decides nothing here.)
#include "devtools/FrameStats.h"

#include "backends/headless/HeadlessPlatform.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits the table into lines and tab-separated cells. The newline ending the last line adds no
// extra row, so back() is the last printed row.
std::vector<std::vector<std::string>> rows(const std::string& table) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '\t');) {
            cells.push_back(cell);
        }
        out.push_back(cells);
    }
    return out;
}

TEST(FrameStats, TableHoldsCountMedianP99WorstAndItsFramePerSceneThenAll) {
    FrameStats stats;
    // Times 1 to 100 ms, each in the frame of the same number, so the worst time, 100, must name
    // frame 100.
    for (int i = 1; i <= 100; ++i) {
        stats.add("Mainscreen", static_cast<std::uint64_t>(i), i, 1.5);
    }
    stats.add("DabeliView", 101, 5, 2);
    stats.add("DabeliView", 102, 1, 3);
    stats.add("DabeliView", 103, 17, 4);
    // A scene seen again joins its earlier row, and rows keep first-seen order. Its 101 sorted
    // times are 0.5, 1, ..., 100: the 51st is the median, 50, the 100th the p99, 99, and 17 to 100
    // make 84 over the limit.
    stats.add("Mainscreen", 104, 0.5, 1.5);
    // ALL ranks the 104 times together instead of combining the rows. With an even count the lower
    // middle one, the 52nd, is the median: 48, not 48.5.
    const std::vector<std::vector<std::string>> expected = {
        {"scene", "frames", "median_ms", "p99_ms", "worst_ms", "worst_frame", "over_16_7_ms", "median_mpx"},
        {"Mainscreen", "101", "50.000", "99.000", "100.000", "100", "84", "1.500"},
        {"DabeliView", "3", "5.000", "17.000", "17.000", "103", "1", "3.000"},
        {"ALL", "104", "48.000", "99.000", "100.000", "100", "85", "1.500"},
    };
    EXPECT_EQ(rows(stats.table()), expected);
    // With no frames, the ALL row still appears, filled with zeros.
    EXPECT_EQ(rows(FrameStats().table()).back(),
              (std::vector<std::string>{"ALL", "0", "0.000", "0.000", "0.000", "0", "0", "0.000"}));
}

TEST(FrameStats, AFrameCountsForTheSceneComingInFromTheFadesFirstFrame) {
    backends::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.scenes().runWithScene(engine::Scene::create("Before"));
    FrameStats stats;
    engine::MainLoop loop(engine);
    for (int i = 0; i < 10; ++i) {
        stats.measuredStep(loop, engine);
    }
    engine.scenes().replaceSceneWithFade(0.5, engine::Scene::create("After"));
    // Runs on past the 0.5 s fade, so fading and settled frames both get counted.
    for (int i = 0; i < 60; ++i) {
        stats.measuredStep(loop, engine);
    }
    const auto table = rows(stats.table());
    // Header, two scenes and ALL: the fade gets no row of its own. Stops here if rows are missing,
    // before the indexing below.
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[1][0], "Before");
    EXPECT_EQ(table[1][1], "10");
    EXPECT_EQ(table[2][0], "After");
    EXPECT_EQ(table[2][1], "60");
    EXPECT_EQ(table[3][0], "ALL");
    EXPECT_EQ(table[3][1], "70");
    // Which frame was slowest depends on the real clock, so only its range is checked: numbering
    // starts at 1 and runs through both scenes.
    const int worst = std::stoi(table[3][5]);
    EXPECT_GE(worst, 1);
    EXPECT_LE(worst, 70);
}

}  // namespace
