// Missing and broken files: one log line naming the file, and the game goes on.
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "support/FakePlatform.h"
#include "support/PngBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Gives the engine absent, damaged and undecodable pictures, sounds and settings, and checks both
// the fallback and the log. The fixture supplies the engine, an asset folder, the collected log
// lines and a platform that records played effects. Loops clear the log for each case so that a
// count of one belongs to that case. Failed requests are repeated to show that the failure is
// remembered.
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

// Two MPEG-1 layer III frames (128 kbit/s, 44.1 kHz: 417 bytes each).
std::string mp3Frames(int frames = 2) {
    // The length follows from the header: 144 x 128000 / 44100 = 417.9, cut to 417. Bytes after
    // the four header bytes stay zero.
    std::string one(417, '\0');
    one[0] = '\xFF';
    one[1] = '\xFB';
    one[2] = '\x90';
    one[3] = '\x00';
    std::string all;
    for (int i = 0; i < frames; ++i) {
        all += one;
    }
    return all;
}

TEST_F(BadInputTest, APictureWhosePixelsDoNotDecodeKeepsItsSizeAndLogsOnceWhenNeeded) {
    std::ofstream(asset("empty.png"), std::ios::binary) << testpng::headerOnly(2, 3);
    auto s = Sprite::create("empty.png");
    EXPECT_EQ(s->getContentSize(), Size(2, 3)) << "the header's size, as headless runs see it";
    EXPECT_TRUE(logs.empty()) << "nothing has needed the pixels yet";
    // This first request for pixels is what makes the engine try to decode; until now the header
    // was enough.
    const std::uint8_t* p = s->getTexture()->pixels();
    EXPECT_EQ(p[0], 255);  // the placeholder's magenta
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[3], 255);
    // The second request must reuse the placeholder, so the log still has one line.
    s->getTexture()->pixels();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("\"empty.png\" does not decode"), std::string::npos) << logs[0];
}

TEST_F(BadInputTest, AMissingSoundLogsOnceAndPlaysNothing) {
    // The explicit length of 10 keeps the tag's zero bytes, where a plain C string would end at
    // the first. The tag declares no content, so the frames follow directly.
    std::ofstream(asset("click.mp3"), std::ios::binary)
        << std::string("ID3\x04\0\0\0\0\0\0", 10) << mp3Frames();
    EXPECT_GE(engine.audio().playEffect("click.mp3"), 0);
    EXPECT_EQ(engine.audio().playEffect("gone.mp3"), -1);
    EXPECT_EQ(engine.audio().playEffect("gone.mp3", true), -1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("gone.mp3"), std::string::npos);
    EXPECT_EQ(platform.played.size(), 1u);
}

TEST_F(BadInputTest, ADamagedSoundLogsOnceAndPlaysNothing) {
    // A folder with a sound's name: the path exists but can't be read as a file.
    std::filesystem::create_directories(asset("folder.mp3"));
    // The truncated file has 300 of its frame's 417 bytes, and noise-after has one whole frame
    // followed by text. A valid header is therefore not enough: the frame must be complete and be
    // followed by another frame or the end.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"empty.mp3", ""},
        {"text.mp3", "not a sound at all"},
        {"tag-only.mp3", "ID3"},
        {"truncated.mp3", mp3Frames(2).substr(0, 300)},
        {"noise-after.mp3", mp3Frames(1) + "garbage that is no frame"},
        {"short-wave.wav", "RIFF\x04\x00\x00\x00WAVE"},
        {"folder.mp3", ""},
    };
    for (const auto& [file, bytes] : damaged) {
        if (file != "folder.mp3") {
            std::ofstream(asset(file), std::ios::binary) << bytes;
        }
        logs.clear();
        EXPECT_EQ(engine.audio().playEffect(file), -1) << file;
        EXPECT_EQ(engine.audio().playEffect(file, true), -1) << file;
        ASSERT_EQ(logs.size(), 1u) << file;
        EXPECT_NE(logs[0].find(file), std::string::npos) << logs[0];
    }
    EXPECT_TRUE(platform.played.empty());

    // Good ones of each kind the mixer reads.
    std::ofstream(asset("ok.mp3"), std::ios::binary) << mp3Frames(1);  // one frame, then the end
    std::string wav = "RIFF";
    auto le = [&wav](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            // Lowest byte first: 22050 is 0x5622, so four bytes give 22 56 00 00.
            wav += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    // 4 bytes for WAVE, 24 for the format chunk, 8 for the data header and 4 of samples make 40.
    le(40, 4);
    wav += "WAVEfmt ";
    le(16, 4), le(1, 2), le(1, 2), le(22050, 4), le(44100, 4), le(2, 2), le(16, 2);
    wav += "data";
    le(4, 4), le(0, 4);
    std::ofstream(asset("ok.wav"), std::ios::binary) << wav;
    logs.clear();
    EXPECT_GE(engine.audio().playEffect("ok.mp3"), 0);
    EXPECT_GE(engine.audio().playEffect("ok.wav"), 0);
    // The message is built only when the check fails, and then the log has a front line to read.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(BadInputTest, SettingsSurviveARoundTripAndADamagedFileGivesDefaults) {
    Settings& s = engine.settings();
    s.setBool("rectads", true);
    s.setBool("AllowApplovin", false);
    ASSERT_TRUE(s.flush());
    // A second object reads the file from disk, so the values can't come from the first one's
    // memory.
    Settings reread(engine);
    reread.open(s.path());
    EXPECT_TRUE(reread.getBool("rectads"));
    EXPECT_FALSE(reread.getBool("AllowApplovin", true));
    EXPECT_TRUE(logs.empty());

    // Three kinds of damage: no header line, a value that is not a boolean, and a line cut off
    // inside its key.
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
