// Stored bools by key. flush() writes the whole store atomically (a
// temporary file, then rename); a failed write is logged once per kind of
// failure. A damaged file is logged and replaced by defaults, never fatal.
#pragma once

#include <map>
#include <string>

namespace engine {

class Engine;

class Settings {
public:
    explicit Settings(Engine& engine) : m_engine(engine) {}

    /// The file the store lives in; read at once.
    void open(const std::string& path);
    const std::string& path() const { return m_path; }

    bool getBool(const std::string& key, bool fallback = false) const;
    /// Records a "setting" trace event.
    void setBool(const std::string& key, bool value);
    /// A write that the host makes (not traced as the game's).
    void setBoolFromHost(const std::string& key, bool value);
    [[nodiscard]] bool flush();

private:
    static constexpr unsigned kWriteFailed = 1;
    static constexpr unsigned kRenameFailed = 2;
    void failed(unsigned kind, const std::string& line);

    Engine& m_engine;
    std::string m_path;
    std::map<std::string, bool> m_values;
    unsigned m_loggedFailures = 0;  // kinds of failed writes logged so far
};

}  // namespace engine
