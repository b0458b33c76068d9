// Missing and broken files: one log line naming the file, and the game goes on.
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using testing_support::EngineFixture;

namespace {

struct BadInputTest : ::testing::Test, EngineFixture {};

TEST_F(BadInputTest, MissingOrBrokenPicturesGiveAPlaceholderOfFixedSize) {
    std::ofstream(asset("broken.png")) << "not a picture";
    for (const char* file : {"nowhere.png", "broken.png"}) {
        logs.clear();
        auto s = Sprite::create(file);
        ASSERT_TRUE(s->getTexture());
        EXPECT_TRUE(s->getTexture()->isPlaceholder()) << file;
        EXPECT_EQ(s->getContentSize(), Size(64, 64)) << file;
        ASSERT_EQ(logs.size(), 1u) << file;
        EXPECT_NE(logs[0].find(file), std::string::npos);
        auto again = Sprite::create(file);  // cached: no second line
        EXPECT_EQ(logs.size(), 1u);
    }
}

TEST_F(BadInputTest, AMissingSoundLogsOnceAndPlaysNothing) {
    std::ofstream(asset("click.mp3")) << "ID3";
    EXPECT_GE(engine.audio().playEffect("click.mp3"), 0);
    EXPECT_EQ(engine.audio().playEffect("gone.mp3"), -1);
    EXPECT_EQ(engine.audio().playEffect("gone.mp3", true), -1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("gone.mp3"), std::string::npos);
    EXPECT_EQ(platform.played.size(), 1u);
}

TEST_F(BadInputTest, SettingsSurviveARoundTripAndADamagedFileGivesDefaults) {
    Settings& s = engine.settings();
    s.setBool("rectads", true);
    s.setBool("AllowApplovin", false);
    ASSERT_TRUE(s.flush());
    Settings reread(engine);
    reread.open(s.path());
    EXPECT_TRUE(reread.getBool("rectads"));
    EXPECT_FALSE(reread.getBool("AllowApplovin", true));
    EXPECT_TRUE(logs.empty());

    for (const std::string& damaged :
         {std::string("garbage\x01\x02"), std::string("# quorvelchef settings 1\nrectads=maybe\n"),
          std::string("# quorvelchef settings 1\nrect")}) {
        logs.clear();
        std::ofstream(s.path(), std::ios::binary | std::ios::trunc) << damaged;
        Settings fresh(engine);
        fresh.open(s.path());
        EXPECT_FALSE(fresh.getBool("rectads"));
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(s.path()), std::string::npos);
        fresh.setBool("rectads", true);
        EXPECT_TRUE(fresh.flush());  // replaced by a sound file
    }
}

}  // namespace
