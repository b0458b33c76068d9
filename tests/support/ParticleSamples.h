// The sample particle descriptions the tests read, and a way to change one
// value of a description's text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// Takes the "particles" subfolder if there is one, otherwise the test data folder itself, so both
// layouts work.
inline std::string sampleDir() {
    const std::string nested = std::string(QCHEF_TESTDATA_DIR) + "/particles";
    return std::filesystem::exists(nested) ? nested : std::string(QCHEF_TESTDATA_DIR);
}

inline std::string readSample(const std::string& name) {
    std::ifstream in(sampleDir() + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // A missing file reads as empty text, which fails the test by name but doesn't stop it: the
    // caller gets "".
    EXPECT_FALSE(s.str().empty()) << name;
    return s.str();
}

inline const char* const kSamples[] = {"sun_eat.plist",      "boom.plist",      "star_boom.plist",
                                       "ribbon2.plist",      "iris.plist",      "fire.plist",
                                       "line-of-fire.plist", "hyperflash.plist"};

/// Replaces the value element that follows <key>key</key>.
inline std::string withValue(std::string text, const std::string& key, const std::string& valueXml) {
    // With both tags included, a key can't match a longer one that starts with it.
    const std::string tag = "<key>" + key + "</key>";
    const std::size_t k = text.find(tag);
    EXPECT_NE(k, std::string::npos) << key;
    const std::size_t start = text.find('<', k + tag.size());
    std::size_t end = text.find('>', start) + 1;
    // For <true/> the character before '>' is '/', so the element ends there. For <real>5</real>
    // the end moves past the closing tag.
    if (text[end - 2] != '/') {
        end = text.find('>', text.find("</", end)) + 1;
    }
    return text.replace(start, end - start, valueXml);
}

}  // namespace testing_support
