// The settings store: failed writes and files written on other systems.
#include "engine/Settings.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;
using testing_support::EngineFixture;

namespace {

struct SettingsTest : ::testing::Test, EngineFixture {};

// A store that cannot be written says so once per kind of failure, not at
// every write, and keeps its values in memory.
TEST_F(SettingsTest, AFailedWriteIsLoggedOncePerKind) {
    struct Case {
        const char* what;
        std::string path;
    };
    const std::string dir = platform.dataDir();
    std::filesystem::create_directories(dir + "/folder/settings.txt/inside");
    const Case cases[] = {
        {"no such folder", dir + "/missing/settings.txt"},               // the temporary file cannot be made
        {"a folder in the file's place", dir + "/folder/settings.txt"},  // the rename fails
    };
    for (const Case& c : cases) {
        logs.clear();
        Settings s(engine);
        s.open(c.path);
        for (int i = 0; i < 33; ++i) {
            s.setBool("rectads", i % 2 == 0);
            EXPECT_FALSE(s.flush()) << c.what;
        }
        EXPECT_EQ(logs.size(), 1u) << c.what;
        EXPECT_TRUE(s.getBool("rectads")) << c.what;
    }
}

TEST_F(SettingsTest, AFileWithWindowsLineEndingsIsRead) {
    const std::string path = platform.dataDir() + "/crlf.txt";
    std::ofstream(path, std::ios::binary)
        << "# quorvelchef settings 1\r\nrectads=true\r\n\r\nAllowApplovin=true\r\n";
    Settings s(engine);
    s.open(path);
    EXPECT_TRUE(s.getBool("rectads"));
    EXPECT_TRUE(s.getBool("AllowApplovin"));
    EXPECT_TRUE(logs.empty());
}

}  // namespace
