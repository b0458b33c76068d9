// Stored bools by key. flush() writes the whole store atomically (a
// temporary file, then rename); a failed write is logged once per kind of
// failure. A damaged file is logged and replaced by defaults, never fatal.
// A file that exists but cannot be read is never overwritten: the run keeps
// its settings in memory. A file over kMaxFileBytes is put aside. Nothing is
// written outside the data folder: without a usable one the settings last
// the run.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class Engine;

class Settings {
public:
    explicit Settings(Engine& engine) : m_engine(engine) {}

    /// The largest settings file read; a larger one is renamed to
    /// path + kAsideSuffix and the store starts from defaults.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr const char* kAsideSuffix = ".too-large";

    /// The store in folder/settings.txt, the folder made if missing. When
    /// the folder is empty or cannot be used, one line says which and why
    /// and the settings stay in memory for the run.
    void openIn(const std::string& folder);
    /// The file the store lives in; read at once.
    void open(const std::string& path);
    const std::string& path() const { return m_path; }
    /// Whether flush() writes the file (false: in memory for this run).
    bool stores() const { return !m_path.empty() && !m_memoryOnly; }

    bool getBool(const std::string& key, bool fallback = false) const;
    /// Records a "setting" trace event.
    void setBool(const std::string& key, bool value);
    /// A write that the host makes (not traced as the game's).
    void setBoolFromHost(const std::string& key, bool value);
    /// Writes the store; true when written, and when the run keeps the
    /// settings in memory (said once when the store was opened).
    [[nodiscard]] bool flush();

private:
    static constexpr unsigned kWriteFailed = 1;
    static constexpr unsigned kRenameFailed = 2;
    void failed(unsigned kind, const std::string& line);

    Engine& m_engine;
    std::string m_path;
    std::map<std::string, bool> m_values;
    bool m_memoryOnly = false;      // the file or its folder could not be used: write nothing
    unsigned m_loggedFailures = 0;  // kinds of failed writes logged so far
};

}  // namespace engine
