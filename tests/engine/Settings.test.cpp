// The settings store: failed writes and files written on other systems.
#include "engine/Settings.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using namespace engine;
using testing_support::EngineFixture;
using testing_support::FakePlatform;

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
    const Case cases[] = {
        {"no such folder", dir + "/missing/settings.txt"},               // the temporary file cannot be made
        {"a folder in the file's place", dir + "/folder/settings.txt"},  // the rename fails
    };
    for (const Case& c : cases) {
        logs.clear();
        Settings s(engine);
        s.open(c.path);
        if (c.path == cases[1].path) {
            // Made after the (missing) file was read: only the writes meet it.
            std::filesystem::create_directories(c.path + "/inside");
        }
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

// A file that is there but cannot be read may hold a child's choices: one
// line, defaults in memory, and no write replaces it in this run.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverOverwritten) {
    const std::string dir = platform.dataDir();
    const std::string kept = "# quorvelchef settings 1\nfullscreen=true\n";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        bool skip;
    };
    const Case cases[] = {
        // Reading /proc/self/mem at its start fails with EIO: an I/O error.
        {"an I/O error", [](const std::string& p) { std::filesystem::create_symlink("/proc/self/mem", p); },
         false},
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }, false},
        // Root reads any file whatever its mode.
        {"no permission",
         [&](const std::string& p) {
             std::ofstream(p, std::ios::binary) << kept;
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         geteuid() == 0},
    };
    for (const Case& c : cases) {
        if (c.skip) {
            continue;
        }
        const std::string folder = dir + "/" + c.what;
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/settings.txt";
        c.make(path);
        const auto before = std::filesystem::symlink_status(path).type();
        logs.clear();
        Settings s(engine);
        s.open(path);
        ASSERT_EQ(logs.size(), 1u) << c.what;
        EXPECT_NE(logs[0].find("cannot be read"), std::string::npos) << logs[0];
        EXPECT_FALSE(s.getBool("fullscreen")) << c.what;
        EXPECT_FALSE(s.stores()) << c.what;
        s.setBool("fullscreen", false);
        EXPECT_TRUE(s.flush()) << c.what;  // kept in memory, as the line said
        EXPECT_FALSE(s.getBool("fullscreen", true)) << c.what;
        EXPECT_EQ(logs.size(), 1u) << c.what;
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before) << c.what;
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << c.what;
        if (std::string(c.what) == "no permission") {
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
            std::ifstream in(path, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
        }
    }
}

// A settings file over the bound is not read: one line, defaults, and the
// file is put aside for whoever wants to look at it; the store starts afresh.
TEST_F(SettingsTest, AFileOverTheBoundIsPutAsideAndDefaultsServe) {
    const std::string path = platform.dataDir() + "/settings.txt";
    {
        std::ofstream out(path, std::ios::binary);
        out << "# quorvelchef settings 1\nfullscreen=true\n";
        for (std::size_t i = 0; i * 16 <= Settings::kMaxFileBytes; ++i) {
            out << "padding" << 10000000 + i << "=true\n";  // 17 bytes a line
        }
    }
    const auto size = std::filesystem::file_size(path);
    ASSERT_GT(size, Settings::kMaxFileBytes);
    Settings s(engine);
    s.open(path);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("more than 65536"), std::string::npos) << logs[0];
    EXPECT_FALSE(s.getBool("fullscreen"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path + Settings::kAsideSuffix), size);
    s.setBool("fullscreen", true);
    ASSERT_TRUE(s.flush());
    Settings again(engine);
    again.open(path);
    EXPECT_TRUE(again.getBool("fullscreen"));
    EXPECT_EQ(logs.size(), 1u);
}

// Without a usable data folder nothing is written anywhere (not at the root
// of the filesystem): one line names the folder and why, and the settings
// last the run in memory.
TEST_F(SettingsTest, WithoutAUsableDataFolderTheSettingsLastTheRun) {
    struct NoFolder : FakePlatform {
        std::string folder;
        std::string dataDir() override { return folder; }
    };
    const std::string file = platform.dataDir() + "/a-file";
    std::ofstream(file) << "x";
    struct Case {
        std::string folder;
        const char* said;
    };
    const Case cases[] = {
        {"", "no data folder"},
        {file + "/quorvelchef", "Not a directory"},
        {file, "Not a directory"},
    };
    const bool rootHadOne = std::filesystem::exists("/settings.txt");
    for (const Case& c : cases) {
        NoFolder noFolder;
        noFolder.folder = c.folder;
        Engine game(noFolder);
        logs.clear();
        Settings& s = game.settings();
        s.setBool("fullscreen", true);
        EXPECT_TRUE(s.flush()) << c.folder;
        EXPECT_TRUE(s.getBool("fullscreen")) << c.folder;
        ASSERT_EQ(logs.size(), 1u) << c.folder;
        EXPECT_NE(logs[0].find(c.said), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find("\"" + c.folder + "\""), c.folder.empty() ? 0u : std::string::npos) << logs[0];
        EXPECT_EQ(std::filesystem::exists("/settings.txt"), rootHadOne);
        EXPECT_FALSE(std::filesystem::exists("/settings.txt.tmp"));
    }
    EXPECT_FALSE(std::filesystem::exists(file + "/quorvelchef"));
}

}  // namespace
