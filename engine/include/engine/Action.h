// The base of every timed action. Actions are stepped once per frame, by
// whole frames; a finishing action hands its unused time to what follows it.
#pragma once

#include <memory>

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;

    /// Called once when the action starts running on target.
    virtual void start(Node* target) {
        m_target = target;
        m_done = false;
    }
    /// Advances by dt seconds. Returns the time left over when the action
    /// finished during this step (>= 0), or a negative number while it runs.
    virtual double step(double dt) = 0;
    /// Fresh copy, not started (repeats restart copies of their inner action).
    virtual std::unique_ptr<Action> clone() const = 0;
    /// Total time in seconds; negative for for ever.
    virtual double duration() const = 0;

    bool isDone() const { return m_done; }
    /// Set when the node stops the action; composites stop stepping at once.
    virtual void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    Node* target() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }

protected:
    Node* m_target = nullptr;
    bool m_done = false;
    bool m_cancelled = false;
    int m_tag = -1;
};

using ActionPtr = std::unique_ptr<Action>;

/// An action of fixed duration that maps time to progress t in [0, 1]
/// through update(t). Easing wraps these.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double seconds) : m_duration(seconds < 0 ? 0 : seconds) {}
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return m_duration; }
    /// t = 1 sets the exact end state.
    virtual void update(double t) = 0;

protected:
    double m_duration;
    double m_elapsed = 0;
};

/// An action that happens at once (show, hide, place, call-function).
class InstantAction : public Action {
public:
    double step(double dt) override;
    double duration() const override { return 0; }
    virtual void perform() = 0;
};

}  // namespace engine
