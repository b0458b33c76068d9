#include "engine/Trace.h"

namespace engine {

void Trace::record(double time, std::string kind, std::string text) {
    m_events.push_back({time, std::move(kind), std::move(text)});
    if (m_listener) {
        m_listener(m_events.back());
    }
}

}  // namespace engine
