// Every action: fixed-duration ones map time to progress t; composites pass
// unused time on, so a sequence's parts keep exact frame timing.
// Sections: base classes; transform actions (move, scale, rotate, jump,
// progress, fades, frame animation); instant actions (show, hide, place,
// call-function); composition (sequence, spawn, repeat, delay); easing.
#include "engine/Actions.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"

#include "TimeEpsilon.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Builds the timed and instant behaviours that move, fade and animate a node. start() ties an
// action to its target and lets it read the state it sets off from; step(dt) returns -1 while the
// action runs and the unused seconds once it is done. IntervalAction turns elapsed time into a
// progress for update(). Sequence, Spawn and Repeat drive other actions through that same return
// value, and Ease bends the progress before an inner action sees it. An action must be started
// before it is stepped, and clone() copies its settings but not its running state.
float lerp(float a, float b, double t) {
    // At t == 1 the goal is returned untouched, because a + (b - a) can round to a slightly
    // different number and leave the node off its mark.
    return t == 1.0 ? b : static_cast<float>(a + (b - a) * t);
}
Vec2 lerp(Vec2 a, Vec2 b, double t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
}  // namespace

// --- base classes ----------------------------------------------------------------

void IntervalAction::start(Node* target) {
    Action::start(target);
    // Elapsed time belongs to one run, so an action started again begins at zero instead of
    // finishing early.
    m_elapsed = 0;
}

double IntervalAction::step(double dt) {
    // A finished action uses nothing and hands the whole dt back.
    if (m_done) {
        return dt;
    }
    m_elapsed += dt;
    // The epsilon lets steps that add up to a hair less than the duration finish now and not a
    // frame late: ten steps of 0.1 sum to 0.9999999999999999. The sum can then lie below the
    // duration, hence the max with zero in the return.
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        update(1.0);
        m_done = true;
        // Time past the end goes to the caller: a 0.5 s action at 0.48 s, stepped by 0.05 s,
        // returns 0.03.
        return std::max(0.0, m_elapsed - m_duration);
    }
    update(m_duration > 0 ? m_elapsed / m_duration : 1.0);
    // -1 means still running; 0 would mean finished with nothing left over.
    return -1;
}

double InstantAction::step(double dt) {
    if (!m_done) {
        // Set before perform(), so a step() that re-enters from inside the effect does not run it
        // a second time.
        m_done = true;
        perform();
    }
    // An instant action takes no time, so all of dt passes on to what follows in the same frame.
    return dt;
}

namespace {

// --- transform actions -----------------------------------------------------------

class MoveTo : public IntervalAction {
public:
    MoveTo(double s, Vec2 to) : IntervalAction(s), m_to(to) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        // Read at the start and not when the action is built, so a move later in a sequence sets
        // off from where the earlier parts left the node.
        m_from = t->getPosition();
    }
    void update(double t) override { m_target->setPosition(lerp(m_from, m_to, t)); }
    ActionPtr clone() const override { return std::make_unique<MoveTo>(m_duration, m_to); }

private:
    Vec2 m_from, m_to;
};

// Each axis runs on its own from the scale found at the start, so an unevenly stretched node can
// still settle to a uniform scale.
class ScaleTo : public IntervalAction {
public:
    ScaleTo(double s, float sx, float sy) : IntervalAction(s), m_toX(sx), m_toY(sy) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        m_fromX = t->getScaleX();
        m_fromY = t->getScaleY();
    }
    void update(double t) override { m_target->setScale(lerp(m_fromX, m_toX, t), lerp(m_fromY, m_toY, t)); }
    ActionPtr clone() const override { return std::make_unique<ScaleTo>(m_duration, m_toX, m_toY); }

private:
    float m_fromX = 1, m_fromY = 1, m_toX, m_toY;
};

// Goes straight from the starting angle to the given one without taking the shorter way round:
// from 350 to 10 it turns back by 340 degrees, not forward by 20.
class RotateTo : public IntervalAction {
public:
    RotateTo(double s, float deg) : IntervalAction(s), m_to(deg) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        m_from = t->getRotation();
    }
    void update(double t) override { m_target->setRotation(lerp(m_from, m_to, t)); }
    ActionPtr clone() const override { return std::make_unique<RotateTo>(m_duration, m_to); }

private:
    float m_from = 0, m_to;
};

// The goal is relative to the angle at the start. Under Repeat every round is a new copy that
// reads the angle the last round left, so the node keeps turning.
class RotateBy : public IntervalAction {
public:
    RotateBy(double s, float deg) : IntervalAction(s), m_by(deg) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        m_from = t->getRotation();
    }
    // Computed from m_from on every update and not added to the current angle, so rounding does
    // not build up over the run.
    void update(double t) override { m_target->setRotation(lerp(m_from, m_from + m_by, t)); }
    ActionPtr clone() const override { return std::make_unique<RotateBy>(m_duration, m_by); }

private:
    float m_from = 0, m_by;
};

class JumpTo : public IntervalAction {
public:
    // A count below 1 becomes 1; with 0 the hop would stay at zero and the node would only slide.
    JumpTo(double s, Vec2 to, float height, int jumps)
        : IntervalAction(s), m_to(to), m_height(height), m_jumps(std::max(1, jumps)) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        m_from = t->getPosition();
    }
    void update(double t) override {
        // The end is set exactly, without a hop. A progress above 1 from a back ease lands here
        // too, so the node stays on its goal during the overshoot.
        if (t >= 1.0) {
            m_target->setPosition(m_to);
            return;
        }
        // frac is the progress within the current hop, and 4 * frac * (1 - frac) peaks at 1
        // halfway through it. With 2 jumps and height 100, t = 0.125 gives frac 0.25 and a hop of
        // 75; t = 0.25 gives the full 100.
        const double frac = std::fmod(t * m_jumps, 1.0);
        const double hop = m_height * 4.0 * frac * (1.0 - frac);
        const Vec2 base = lerp(m_from, m_to, t);
        m_target->setPosition(base.x, static_cast<float>(base.y + hop));
    }
    ActionPtr clone() const override { return std::make_unique<JumpTo>(m_duration, m_to, m_height, m_jumps); }

private:
    Vec2 m_from, m_to;
    float m_height;
    int m_jumps;
};

class ProgressTo : public IntervalAction {
public:
    ProgressTo(double s, float percent) : IntervalAction(s), m_to(percent) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        // Null when the target is not a ProgressBar; the action then changes nothing but still
        // takes its full time, so a sequence around it keeps its timing.
        m_bar = dynamic_cast<ProgressBar*>(t);
        m_from = m_bar ? m_bar->getPercentage() : 0;
    }
    void update(double t) override {
        if (m_bar) {
            m_bar->setPercentage(lerp(m_from, m_to, t));
        }
    }
    ActionPtr clone() const override { return std::make_unique<ProgressTo>(m_duration, m_to); }

private:
    ProgressBar* m_bar = nullptr;
    float m_from = 0, m_to;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(double s, std::uint8_t to) : IntervalAction(s), m_to(to) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        m_from = t->getOpacity();
    }
    void update(double t) override {
        const float v = lerp(static_cast<float>(m_from), static_cast<float>(m_to), t);
        // Clamped before the cast because a back ease can push the value out of range and a byte
        // would wrap: from 0 to 255 at progress 1.05 the value is 267.75, which is held at 255.
        m_target->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
    }
    ActionPtr clone() const override { return std::make_unique<FadeTo>(m_duration, m_to); }

private:
    std::uint8_t m_from = 255, m_to;
};

// Takes up time without touching the node; the counting is all in IntervalAction::step().
class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void update(double) override {}
    ActionPtr clone() const override { return std::make_unique<Delay>(m_duration); }
};

class Animate : public IntervalAction {
public:
    // The length is the frame time multiplied by the number of files, so an empty list makes an
    // action of zero length.
    Animate(std::vector<std::string> files, double perFrame)
        : IntervalAction(perFrame * static_cast<double>(files.size())),
          m_files(std::move(files)),
          m_perFrame(perFrame) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        m_sprite = dynamic_cast<Sprite*>(t);
        // Matches no index, so the first update of a run sets the texture even if the sprite was
        // left on that same file.
        m_shown = -1;
    }
    void update(double t) override {
        if (!m_sprite || m_files.empty()) {
            return;
        }
        const int n = static_cast<int>(m_files.size());
        // Each file gets an equal share of the progress. The small addend keeps a boundary that
        // rounds just below a whole number from falling back to the file before, and the min
        // covers t = 1, where t * n equals n. With 4 files, t = 0.5 gives index 2 and t = 1 gives
        // 3.
        const int index = std::min(n - 1, static_cast<int>(std::floor(t * n + 1e-9)));
        if (index != m_shown) {
            m_shown = index;
            m_sprite->setTexture(m_files[static_cast<std::size_t>(index)]);
        }
    }
    ActionPtr clone() const override { return std::make_unique<Animate>(m_files, m_perFrame); }

private:
    std::vector<std::string> m_files;
    double m_perFrame;
    Sprite* m_sprite = nullptr;
    int m_shown = -1;
};

// --- instant actions -------------------------------------------------------------

class Show : public InstantAction {
public:
    void perform() override { m_target->setVisible(true); }
    ActionPtr clone() const override { return std::make_unique<Show>(); }
};

class Hide : public InstantAction {
public:
    void perform() override { m_target->setVisible(false); }
    ActionPtr clone() const override { return std::make_unique<Hide>(); }
};

class Place : public InstantAction {
public:
    explicit Place(Vec2 p) : m_point(p) {}
    void perform() override { m_target->setPosition(m_point); }
    ActionPtr clone() const override { return std::make_unique<Place>(m_point); }

private:
    Vec2 m_point;
};

class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void perform() override {
        // An empty function is allowed and does nothing; calling an empty std::function would
        // throw.
        if (m_fn) {
            m_fn();
        }
    }
    // The copy shares whatever the function captured by pointer or reference, so those objects
    // must outlive the copies as well.
    ActionPtr clone() const override { return std::make_unique<CallFunc>(m_fn); }

private:
    std::function<void()> m_fn;
};

// --- composition -----------------------------------------------------------------

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> parts) : m_parts(std::move(parts)) {}
    // Only the first part starts here. The others start when their turn comes, so each reads the
    // node as its predecessor left it.
    void start(Node* t) override {
        Action::start(t);
        m_index = 0;
        if (!m_parts.empty()) {
            m_parts[0]->start(t);
        }
    }
    double step(double dt) override {
        // Several parts can run in one step: given 0.05 s with 0.02 s left in the first part, the
        // second starts at once and gets 0.03 s. An empty list skips the loop and returns dt
        // whole.
        while (m_index < m_parts.size()) {
            const double left = m_parts[m_index]->step(dt);
            // A callback run by the part may have cancelled this sequence, so this is checked
            // before the next part can start.
            if (m_cancelled) {
                return -1;
            }
            if (left < 0) {
                return -1;
            }
            dt = left;
            if (++m_index < m_parts.size()) {
                m_parts[m_index]->start(m_target);
            }
        }
        m_done = true;
        return dt;
    }
    void cancel() override {
        Action::cancel();
        // The parts are told as well, so a nested composite that is in the middle of its own step
        // sees the flag and goes no further.
        for (auto& p : m_parts) {
            p->cancel();
        }
    }
    double duration() const override {
        double total = 0;
        for (const auto& p : m_parts) {
            // One endless part makes the whole sequence endless, which -1 stands for.
            if (p->duration() < 0) {
                return -1;
            }
            total += p->duration();
        }
        return total;
    }
    ActionPtr clone() const override {
        std::vector<ActionPtr> copy;
        for (const auto& p : m_parts) {
            copy.push_back(p->clone());
        }
        return std::make_unique<Sequence>(std::move(copy));
    }

private:
    std::vector<ActionPtr> m_parts;
    std::size_t m_index = 0;
};

// Runs two actions side by side and is done when the longer one is.
class Spawn : public Action {
public:
    Spawn(ActionPtr a, ActionPtr b) : m_a(std::move(a)), m_b(std::move(b)) {}
    void start(Node* t) override {
        Action::start(t);
        // -1 marks a side as still running; step() replaces it with that side's leftover time.
        m_leftA = m_leftB = -1;
        m_a->start(t);
        m_b->start(t);
    }
    double step(double dt) override {
        if (m_leftA < 0) {
            m_leftA = m_a->step(dt);
        } else {
            // This side ended in an earlier step, so all of the new dt is spare and the other side
            // decides the result.
            m_leftA = dt;
        }
        // The first action may have cancelled this one from a callback; the second is then not
        // stepped.
        if (m_cancelled) {
            return -1;
        }
        if (m_leftB < 0) {
            m_leftB = m_b->step(dt);
        } else {
            m_leftB = dt;
        }
        if (m_leftA < 0 || m_leftB < 0) {
            return -1;
        }
        m_done = true;
        // The smaller leftover belongs to the side that finished last: leftovers of 0.08 and 0.03
        // s mean 0.03 s remain for what follows.
        return std::min(m_leftA, m_leftB);
    }
    void cancel() override {
        Action::cancel();
        m_a->cancel();
        m_b->cancel();
    }
    double duration() const override {
        if (m_a->duration() < 0 || m_b->duration() < 0) {
            return -1;
        }
        return std::max(m_a->duration(), m_b->duration());
    }
    ActionPtr clone() const override { return std::make_unique<Spawn>(m_a->clone(), m_b->clone()); }

private:
    ActionPtr m_a, m_b;
    double m_leftA = -1, m_leftB = -1;
};

// Repeat n times (n < 0: for ever). The inner action restarts from a fresh
// copy each round, so it starts from the node's state at that moment.
class Repeat : public Action {
public:
    Repeat(ActionPtr inner, int times) : m_proto(std::move(inner)), m_times(times) {}
    void start(Node* t) override {
        Action::start(t);
        m_round = 0;
        restart();
    }
    double step(double dt) override {
        // Zero rounds finish at once: the inner action is not stepped and no time is used.
        if (m_times == 0) {
            m_done = true;
            return dt;
        }
        while (true) {
            const double left = m_current->step(dt);
            if (m_cancelled || left < 0) {
                return -1;
            }
            ++m_round;
            // A negative count does not pass this test, so such a repeat goes on until it is
            // cancelled.
            if (m_times > 0 && m_round >= m_times) {
                m_done = true;
                return left;
            }
            // A round that took no time would loop for ever inside one frame:
            // go on next frame instead.
            const bool zeroLength = left >= dt && m_proto->duration() == 0;
            // Done before the early return below, so the next frame finds a fresh copy; a finished
            // one would only hand its time back without doing anything.
            restart();
            if (zeroLength) {
                return -1;
            }
            // The next round gets the leftover, so rounds do not drift: if one ends with 0.02 s
            // spare, the next is already 0.02 s in.
            dt = left;
        }
    }
    void cancel() override {
        Action::cancel();
        // There is no current copy until start() has run, and cancel() may come before that.
        if (m_current) {
            m_current->cancel();
        }
    }
    double duration() const override {
        if (m_times < 0 || m_proto->duration() < 0) {
            return -1;
        }
        return m_proto->duration() * m_times;
    }
    ActionPtr clone() const override { return std::make_unique<Repeat>(m_proto->clone(), m_times); }

private:
    void restart() {
        // This destroys the copy used so far, so it may only run once that copy's step() has
        // returned. m_proto itself is not started or stepped; it serves only as the pattern.
        m_current = m_proto->clone();
        m_current->start(m_target);
    }

    ActionPtr m_proto;
    ActionPtr m_current;
    int m_times;
    int m_round = 0;
};

// --- easing ----------------------------------------------------------------------

class Ease : public IntervalAction {
public:
    enum class Kind { Out, BackOut, BackIn };
    // The base class is built before m_inner, so the duration is read while inner still holds the
    // action.
    Ease(std::unique_ptr<IntervalAction> inner, Kind kind, float rate)
        : IntervalAction(inner->duration()), m_inner(std::move(inner)), m_kind(kind), m_rate(rate) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        // The inner action is started but not stepped. Only its update() is called, so this class
        // alone keeps the time.
        m_inner->start(t);
    }
    void update(double t) override {
        // The end is passed as exactly 1, so the inner action lands on its goal whatever the curve
        // would round to.
        if (t >= 1.0) {
            m_inner->update(1.0);
            return;
        }
        constexpr double overshoot = 1.70158;
        double e = t;
        switch (m_kind) {
            case Kind::Out:
                // A rate above 1 starts fast and slows down: with rate 2, t = 0.25 gives 0.5. A
                // rate of 1 leaves t as it is.
                e = std::pow(t, 1.0 / m_rate);
                break;
            case Kind::BackOut: {
                const double u = t - 1.0;
                // Runs past the goal and comes back: t = 0.5 gives about 1.09, so the inner
                // update() must accept a progress above 1.
                e = u * u * ((overshoot + 1) * u + overshoot) + 1;
                break;
            }
            case Kind::BackIn:
                // Draws back before setting off: t = 0.5 gives about -0.09, so the inner update()
                // must accept a negative progress.
                e = t * t * ((overshoot + 1) * t - overshoot);
                break;
        }
        m_inner->update(e);
    }
    ActionPtr clone() const override {
        // clone() returns a base pointer. The cast below relies on an IntervalAction cloning to an
        // IntervalAction, as the ones here do, and release() passes the ownership on.
        auto innerCopy = m_inner->clone();
        return std::make_unique<Ease>(
            std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(innerCopy.release())), m_kind,
            m_rate);
    }

private:
    std::unique_ptr<IntervalAction> m_inner;
    Kind m_kind;
    float m_rate;
};

}  // namespace

std::unique_ptr<IntervalAction> moveTo(double s, Vec2 target) {
    return std::make_unique<MoveTo>(s, target);
}
std::unique_ptr<IntervalAction> scaleTo(double s, float scale) {
    return std::make_unique<ScaleTo>(s, scale, scale);
}
std::unique_ptr<IntervalAction> scaleTo(double s, float sx, float sy) {
    return std::make_unique<ScaleTo>(s, sx, sy);
}
std::unique_ptr<IntervalAction> rotateTo(double s, float degrees) {
    return std::make_unique<RotateTo>(s, degrees);
}
std::unique_ptr<IntervalAction> rotateBy(double s, float degrees) {
    return std::make_unique<RotateBy>(s, degrees);
}
std::unique_ptr<IntervalAction> jumpTo(double s, Vec2 target, float height, int jumps) {
    return std::make_unique<JumpTo>(s, target, height, jumps);
}
std::unique_ptr<IntervalAction> progressTo(double s, float percent) {
    return std::make_unique<ProgressTo>(s, percent);
}
std::unique_ptr<IntervalAction> fadeIn(double s) {
    // Starts from the opacity the node has at that moment and does not set it to 0 first, so a
    // node already at 255 shows no change.
    return std::make_unique<FadeTo>(s, 255);
}
std::unique_ptr<IntervalAction> fadeOut(double s) {
    return std::make_unique<FadeTo>(s, 0);
}
std::unique_ptr<IntervalAction> fadeTo(double s, std::uint8_t opacity) {
    return std::make_unique<FadeTo>(s, opacity);
}
std::unique_ptr<IntervalAction> delay(double s) {
    return std::make_unique<Delay>(s);
}
std::unique_ptr<IntervalAction> animate(std::vector<std::string> files, double secondsPerFrame) {
    return std::make_unique<Animate>(std::move(files), secondsPerFrame);
}

ActionPtr show() {
    return std::make_unique<Show>();
}
ActionPtr hide() {
    return std::make_unique<Hide>();
}
ActionPtr place(Vec2 point) {
    return std::make_unique<Place>(point);
}
ActionPtr callFunc(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}

// The entries must not be null, because Sequence calls them without a check.
ActionPtr sequence(std::vector<ActionPtr> actions) {
    return std::make_unique<Sequence>(std::move(actions));
}
ActionPtr spawn(ActionPtr first, ActionPtr second) {
    return std::make_unique<Spawn>(std::move(first), std::move(second));
}
ActionPtr repeat(ActionPtr action, int times) {
    // Negative counts become 0, because Repeat reads a negative count as endless; repeatForever()
    // is the way to ask for that.
    return std::make_unique<Repeat>(std::move(action), std::max(0, times));
}
ActionPtr repeatForever(ActionPtr action) {
    return std::make_unique<Repeat>(std::move(action), -1);
}

std::unique_ptr<IntervalAction> easeOut(std::unique_ptr<IntervalAction> action, float rate) {
    return std::make_unique<Ease>(std::move(action), Ease::Kind::Out, rate);
}
std::unique_ptr<IntervalAction> easeBackOut(std::unique_ptr<IntervalAction> action) {
    // The back curves do not read the rate, so the value passed here has no effect.
    return std::make_unique<Ease>(std::move(action), Ease::Kind::BackOut, 1.0f);
}
std::unique_ptr<IntervalAction> easeBackIn(std::unique_ptr<IntervalAction> action) {
    return std::make_unique<Ease>(std::move(action), Ease::Kind::BackIn, 1.0f);
}

}  // namespace engine
