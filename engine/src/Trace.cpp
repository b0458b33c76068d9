/*
 * Appends events to a bounded list, dropping the oldest when it is full, and hands each to an
 * optional listener.
 */
#include "engine/Trace.h"

namespace engine {

void Trace::record(double time, std::string kind, std::string text) {
    if (m_events.size() >= kKept) {
        m_events.erase(m_events.begin(), m_events.begin() + kKept / 2);
    }
    m_events.push_back({time, std::move(kind), std::move(text)});
    ++m_recorded;
    if (m_listener) {
        m_listener(m_events.back());
    }
}

}  // namespace engine
