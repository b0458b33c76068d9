// A record of what the game did that a player or the host notices: scene
// changes, sounds, host calls, settings writes, opened URLs. Headless runs
// check it; --trace prints it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TraceEvent {
    double time = 0;   // game time in seconds
    std::string kind;  // "scene", "sound", "loop", "stop", "sounds", "host", "setting", "url"
    std::string text;  // e.g. "VadaPav_View_2", "tool_pick_up.mp3", "rectads false"
};

class Trace {
public:
    /// At most this many of the newest events are kept, so a long run's
    /// memory stays flat; the oldest half goes when it is full.
    static constexpr std::size_t kKept = 4096;

    void record(double time, std::string kind, std::string text);
    /// The kept events, oldest first.
    const std::vector<TraceEvent>& events() const { return m_events; }
    /// Every event recorded so far, kept or not: events()[i] is event
    /// number recorded() - events().size() + i.
    std::size_t recorded() const { return m_recorded; }
    void clear() { m_events.clear(); }
    /// Called for every event as it is recorded (for --trace).
    void setListener(std::function<void(const TraceEvent&)> listener) { m_listener = std::move(listener); }

private:
    std::vector<TraceEvent> m_events;
    std::size_t m_recorded = 0;
    std::function<void(const TraceEvent&)> m_listener;
};

}  // namespace engine
