// Stored bools: a small text file of "key=true|false" lines, written whole
// to a temporary file and renamed over the old one.
#include "engine/Settings.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include "engine/Platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {
// flush() writes this as the first line and open() demands it exactly. Changing it makes every
// stored file count as damaged and fall back to defaults.
constexpr const char* kHeader = "# quorvelchef settings 1";

// Refuses what would break the line format: open() splits at the first '=' and at line ends. The
// unsigned cast lets bytes from 0x80 up pass, as in UTF-8 text, and the limit of 200 counts bytes.
bool validKey(const std::string& key) {
    if (key.empty() || key.size() > 200) {
        return false;
    }
    for (char c : key) {
        if (c == '=' || c == '\n' || c == '\r' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}
}  // namespace

void Settings::openIn(const std::string& folder) {
    m_path.clear();
    m_values.clear();
    // Set before any check, so each early return leaves the settings usable in memory; only open()
    // switches storing on.
    m_memoryOnly = true;
    if (folder.empty()) {
        log("no data folder for the settings is known; they last this run only");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string why;
    // The first test that fails supplies the reason. Write and search rights on the folder itself
    // are needed because flush() creates a temporary file there and renames it.
    if (ec) {
        why = ec.message();
    } else if (!std::filesystem::is_directory(folder, ec)) {
        why = "not a folder";
    } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        why = std::strerror(errno);
    }
    if (!why.empty()) {
        log("settings folder \"%s\" cannot be used (%s); the settings last this run only", folder.c_str(),
            why.c_str());
        return;
    }
    open(folder + "/settings.txt");
}

// A missing or damaged file leaves the values empty but storing on, so the next flush() writes a
// new one. A file that cannot be read turns storing off.
void Settings::open(const std::string& path) {
    m_path = path;
    m_values.clear();
    m_memoryOnly = false;
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!readPlainFile(path, kMaxFileBytes, bytes, why)) {
        if (why == "missing") {
            return;  // first run: defaults
        }
        struct stat st {};
        // Tells a file refused for its size from one that failed for another reason.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
            // Too large to be ours: put it aside, start afresh.
            const std::string aside = path + kAsideSuffix;
            // Once the old file is moved away, the path is free and storing can stay on.
            if (std::rename(path.c_str(), aside.c_str()) == 0) {
                log("settings file \"%s\" is %lld bytes, more than %zu; using defaults (the file is now "
                    "\"%s\")",
                    path.c_str(), static_cast<long long>(st.st_size), kMaxFileBytes, aside.c_str());
                return;
            }
            why = std::to_string(st.st_size) + " bytes, and it cannot be put aside: " + std::strerror(errno);
        }
        // It may hold a child's choices: never overwrite what could not be read.
        m_memoryOnly = true;
        log("settings file \"%s\" cannot be read (%s); using defaults and storing nothing this run",
            path.c_str(), why.c_str());
        return;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    // Collected apart from m_values, so damage on a late line does not leave half the settings in
    // force.
    std::map<std::string, bool> read;
    std::string line;
    bool damaged = false;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();  // written with Windows line endings
        }
        if (first) {
            first = false;
            // An empty file never gets here and simply holds no settings.
            if (line != kHeader) {
                damaged = true;
                break;
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        const auto eq = line.find('=');
        // A line without '=' gives an empty key, which validKey() refuses, so it counts as damage.
        const std::string key = eq == std::string::npos ? std::string() : line.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        if (!validKey(key) || (value != "true" && value != "false")) {
            damaged = true;
            break;
        }
        // A key that appears twice keeps its last value.
        read[key] = value == "true";
    }
    if (damaged) {
        log("settings file \"%s\" is damaged; using defaults", path.c_str());
        return;
    }
    m_values = std::move(read);
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

// Adds a trace record to what setBoolFromHost() does; neither writes the file, which waits for
// flush().
void Settings::setBool(const std::string& key, bool value) {
    m_engine.trace().record(m_engine.time(), "setting", key + (value ? " true" : " false"));
    setBoolFromHost(key, value);
}

void Settings::setBoolFromHost(const std::string& key, bool value) {
    if (!validKey(key)) {
        log("settings key \"%s\" cannot be stored", key.c_str());
        return;
    }
    m_values[key] = value;
}

bool Settings::flush() {
    // Storing nothing is intended in this mode, so it counts as success; having no path does not.
    if (m_memoryOnly) {
        return true;
    }
    if (m_path.empty()) {
        return false;
    }
    std::ostringstream text;
    text << kHeader << '\n';
    for (const auto& [key, value] : m_values) {
        text << key << '=' << (value ? "true" : "false") << '\n';
    }
    // Beside the target, so the rename stays within one file system and replaces the old file in
    // one step. A failed write leaves the old settings whole.
    const std::string tmp = m_path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text.str();
        // Buffered text may fail only when it is pushed out, so this must come before the check.
        // The block then closes the file before the rename.
        out.flush();
        if (!out) {
            failed(kWriteFailed, "settings could not be written to \"" + tmp + "\"");
            return false;
        }
    }
    if (std::rename(tmp.c_str(), m_path.c_str()) != 0) {
        failed(kRenameFailed, "settings could not be stored at \"" + m_path + "\"");
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

void Settings::failed(unsigned kind, const std::string& line) {
    // Every write of the run fails the same way: once is enough.
    if (m_loggedFailures & kind) {
        return;
    }
    m_loggedFailures |= kind;
    log("%s", line.c_str());
}

}  // namespace engine
