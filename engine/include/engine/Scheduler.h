// Run-once timers keyed by name, and per-frame updates, for nodes. Node's
// schedule calls land here; a node's destructor cancels its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    void scheduleOnce(Node* node, const std::string& key, double delay, std::function<void()> fn,
                      std::uint64_t frame);
    bool isScheduled(const Node* node, const std::string& key) const;
    void unschedule(const Node* node, const std::string& key);
    void scheduleUpdate(Node* node, std::uint64_t frame);
    void unscheduleUpdate(const Node* node);
    bool isUpdateScheduled(const Node* node) const;
    void unscheduleAll(const Node* node);

    std::size_t pendingCount() const;

private:
    friend class Engine;
    /// Frame step 2: per-frame updates, then due run-once timers, each in the
    /// order it was scheduled. Only nodes in a live scene tree fire.
    void fire(double dt, std::uint64_t frame);

    struct Timer {
        Node* node = nullptr;
        std::string key;
        double delay = 0;
        double elapsed = 0;
        std::uint64_t frame = 0;  // scheduled in this frame; counts from the next
        std::function<void()> fn;
        bool dead = false;
    };
    struct Update {
        Node* node = nullptr;
        std::uint64_t frame = 0;
        bool dead = false;
    };

    std::vector<Timer> m_timers;
    std::vector<Update> m_updates;
    int m_firing = 0;
};

}  // namespace engine
