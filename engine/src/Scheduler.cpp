// Run-once timers and per-frame updates. Entries die lazily (marked dead)
// so that a timer may cancel others, or schedule new ones, while firing.
#include "engine/Scheduler.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include "TimeEpsilon.h"

#include <algorithm>

namespace engine {
namespace {

// A node fires only while it hangs in a scene the manager runs and nothing
// above it is being removed.
bool isLive(Node* node) {
    Engine* e = Engine::current();
    if (!e) {
        return false;
    }
    Node* n = node;
    while (true) {
        if (n->isRemovalPending()) {
            return false;
        }
        if (!n->getParent()) {
            break;
        }
        n = n->getParent();
    }
    const SceneManager& sm = e->scenes();
    return n == sm.runningScene() || (n != nullptr && n == sm.incomingScene());
}
}  // namespace

void Scheduler::scheduleOnce(Node* node, const std::string& key, double delay, std::function<void()> fn,
                             std::uint64_t frame) {
    if (isScheduled(node, key)) {
        return;  // a pending key keeps its first delay
    }
    m_timers.push_back({node, key, delay, 0, frame, std::move(fn), false});
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return !t.dead && t.node == node && t.key == key; });
}

void Scheduler::unschedule(const Node* node, const std::string& key) {
    for (Timer& t : m_timers) {
        if (t.node == node && t.key == key) {
            t.dead = true;
        }
    }
}

void Scheduler::scheduleUpdate(Node* node, std::uint64_t frame) {
    if (isUpdateScheduled(node)) {
        return;
    }
    m_updates.push_back({node, frame, false});
}

void Scheduler::unscheduleUpdate(const Node* node) {
    for (Update& u : m_updates) {
        if (u.node == node) {
            u.dead = true;
        }
    }
}

bool Scheduler::isUpdateScheduled(const Node* node) const {
    return std::any_of(m_updates.begin(), m_updates.end(),
                       [&](const Update& u) { return !u.dead && u.node == node; });
}

void Scheduler::unscheduleAll(const Node* node) {
    unscheduleUpdate(node);
    for (Timer& t : m_timers) {
        if (t.node == node) {
            t.dead = true;
            // The closure may own captured state of the node: drop it now,
            // unless it is the one running.
            if (m_firing == 0) {
                t.fn = nullptr;
            }
        }
    }
}

std::size_t Scheduler::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return !t.dead; }));
}

void Scheduler::fire(double dt, std::uint64_t frame) {
    ++m_firing;
    // Per-frame updates first, in the order they were started.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        if (m_updates[i].dead || m_updates[i].frame >= frame || !isLive(m_updates[i].node)) {
            continue;
        }
        m_updates[i].node->update(static_cast<float>(dt));
    }
    // Then the run-once timers that are due, in the order they were set.
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_timers[i].dead || m_timers[i].frame >= frame || !isLive(m_timers[i].node)) {
            continue;
        }
        m_timers[i].elapsed += dt;
        if (m_timers[i].elapsed + kTimeEpsilon < m_timers[i].delay) {
            continue;
        }
        m_timers[i].dead = true;
        // Move the closure out: it may schedule timers (growing the vector).
        std::function<void()> fn = std::move(m_timers[i].fn);
        if (fn) {
            fn();
        }
    }
    --m_firing;
    if (m_firing == 0) {
        m_timers.erase(
            std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.dead; }),
            m_timers.end());
        m_updates.erase(
            std::remove_if(m_updates.begin(), m_updates.end(), [](const Update& u) { return u.dead; }),
            m_updates.end());
    }
}

}  // namespace engine
