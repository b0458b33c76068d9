// Log levels: debug lines hidden unless asked for, warnings and errors shown
// once each; a test's sink hears every line.
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Sends a fixed mix of log lines through the global logger and reads back what reached a temporary
// file. The stream, sink and level are global state, so SetUp and TearDown put them into a known
// condition around each test. A test sets its level or sink first, then writes, then compares the
// whole text.
struct LogTest : ::testing::Test {
    std::FILE* stream = std::tmpfile();
    void SetUp() override {
        ASSERT_NE(stream, nullptr);
        setLogSink({});
        setLogStream(stream);
    }
    void TearDown() override {
        // The logger lets go of the file before it is closed, so no later line can be written to a
        // closed stream.
        setLogStream(nullptr);
        setLogLevel(LogLevel::Warning);
        std::fclose(stream);
    }
    static std::string written(std::FILE* from) {
        // Standard C needs a flush or a reposition between writing and reading one stream; the
        // rewind also makes the result start with the first line written.
        std::fflush(from);
        std::rewind(from);
        std::string out;
        char buf[256];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, from)) > 0) {
            out.append(buf, n);
        }
        return out;
    }
    // Seven calls: two equal debug lines, three warnings with two different texts, and two equal
    // errors.
    void writeSome() {
        logDebug("touch at %d", 1);
        log("picture \"%s\" is missing", "a.png");
        logDebug("touch at %d", 1);
        log("picture \"%s\" is missing", "a.png");
        log("picture \"%s\" is missing", "b.png");
        logError("no assets folder");
        logError("no assets folder");
    }
};

TEST_F(LogTest, ByDefaultWarningsAndErrorsShowOnceEachAndDebugLinesNot) {
    EXPECT_EQ(logLevel(), LogLevel::Warning);
    writeSome();
    EXPECT_EQ(written(stream),
              "picture \"a.png\" is missing\npicture \"b.png\" is missing\nno assets folder\n");
}

TEST_F(LogTest, TheDebugLevelShowsEveryDebugLineAndTheErrorLevelOnlyErrors) {
    setLogLevel(LogLevel::Debug);
    writeSome();
    EXPECT_EQ(written(stream),
              "touch at 1\npicture \"a.png\" is missing\ntouch at 1\npicture \"b.png\" is missing\nno assets "
              "folder\n");
    std::FILE* errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    setLogStream(errors);  // a new stream: nothing shown on it yet
    setLogLevel(LogLevel::Error);
    writeSome();
    EXPECT_EQ(written(errors), "no assets folder\n");
    // The logger goes back to the fixture's stream before this one is closed.
    setLogStream(stream);
    std::fclose(errors);
}

TEST_F(LogTest, ASinkHearsEveryLineAndLevelNamesParse) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    writeSome();
    setLogSink({});
    // The sink gets the repeats and the debug lines too, although the level is still Warning, and
    // nothing goes to the stream.
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(written(stream), "");
    LogLevel level = LogLevel::Error;
    EXPECT_TRUE(parseLogLevel("debug", &level));
    EXPECT_EQ(level, LogLevel::Debug);
    EXPECT_TRUE(parseLogLevel("error", &level));
    EXPECT_EQ(level, LogLevel::Error);
    EXPECT_FALSE(parseLogLevel("loud", &level));
    // A name that does not parse leaves the caller's value as it was.
    EXPECT_EQ(level, LogLevel::Error);
}

}  // namespace
