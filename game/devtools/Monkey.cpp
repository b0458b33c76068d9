// Random play: the event generator, a runner with the play-script runner's
// timing, the checks, and the shrinking of a failure in child processes.
//
// Index: the generator (Rng) and the play-script commands (Cmd, toLine,
// fromLine); the props a finger can land on (collectProps); Session, the
// runner and its checks; the events (nextEvent, together, straightDrag);
// the child processes (inChild, outcomeOf, replay); monkey::play, one game
// in this process; runMonkey, the search and its shrinking.
#include "devtools/Monkey.h"

#include "app/GameState.h"
#include "app/SceneRouter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/ParentalGate.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

using engine::Engine;
using engine::TouchPhase;
using engine::Vec2;

extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxInputOff = 15.0;  // seconds of game time
// A life (one launch) ends, with a check of the way back, after this many
// events away from the start screen, or this many in all.
constexpr long kAwayEvents = 30;
constexpr long kLifeEvents = 2000;
constexpr int kWidth = static_cast<int>(kDesignSize.width);
constexpr int kHeight = static_cast<int>(kDesignSize.height);

// Exit statuses of the child processes.
constexpr int kChildPassed = 0;
constexpr int kChildInputOff = 10;
constexpr int kChildWayBack = 11;
constexpr int kChildUnseenQuit = 12;

// splitmix64: small, fast and the same on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    /// Uniform in [lo, hi].
    int range(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(int percent) { return range(0, 99) < percent; }

private:
    std::uint64_t m_state;
};

// One command of the play-script format, in the runner's timing.
struct Cmd {
    enum Kind { Wait, Down, Move, Up, Key, Host, Comment } kind = Wait;
    int frames = 0;  // Wait
    int x = 0, y = 0;
    bool back = false;  // Key
    bool flag = false;  // Host
    std::string text;   // Comment
    bool also = false;  // an input in the same frame as the input before it
};
using Event = std::vector<Cmd>;

bool isInput(const Cmd& c) {
    return c.kind == Cmd::Down || c.kind == Cmd::Move || c.kind == Cmd::Up || c.kind == Cmd::Key;
}

std::string toLine(const Cmd& c) {
    if (c.also) {
        Cmd alone = c;
        alone.also = false;
        return "also " + toLine(alone);
    }
    char buf[96];
    switch (c.kind) {
        case Cmd::Wait:
            // Half a frame under the frame count: the runner rounds up to
            // exactly that many frames whatever precision it reads in.
            std::snprintf(buf, sizeof buf, "wait %.4f", (c.frames - 0.5) / 60.0);
            return buf;
        case Cmd::Down:
        case Cmd::Move:
        case Cmd::Up:
            std::snprintf(buf, sizeof buf, "%s %d %d",
                          c.kind == Cmd::Down   ? "down"
                          : c.kind == Cmd::Move ? "move"
                                                : "up",
                          c.x, c.y);
            return buf;
        case Cmd::Key:
            return c.back ? "key back" : "key other";
        case Cmd::Host:
            return std::string("host set AllowApplovin ") + (c.flag ? "true" : "false");
        case Cmd::Comment:
            return "# " + c.text;
    }
    return {};
}

// Reads back what toLine wrote (the child's event stream).
bool fromLine(const std::string& line, Cmd* c) {
    std::istringstream in(line);
    std::string w;
    in >> w;
    c->also = w == "also";
    if (c->also) {
        in >> w;
    }
    if (w == "wait") {
        double s = 0;
        in >> s;
        c->kind = Cmd::Wait;
        c->frames = static_cast<int>(std::lround(s * 60.0 + 0.5));
        return true;
    }
    if (w == "down" || w == "move" || w == "up") {
        c->kind = w == "down" ? Cmd::Down : w == "move" ? Cmd::Move : Cmd::Up;
        return static_cast<bool>(in >> c->x >> c->y);
    }
    if (w == "key") {
        in >> w;
        c->kind = Cmd::Key;
        c->back = w == "back";
        return true;
    }
    if (w == "host") {
        std::string set, key, value;
        in >> set >> key >> value;
        c->kind = Cmd::Host;
        c->flag = value == "true";
        return true;
    }
    return false;
}

// A command of kind k, with f filling in its fields.
template <class F>
Cmd command(Cmd::Kind k, F f) {
    Cmd c;
    c.kind = k;
    f(c);
    return c;
}
Cmd waitFrames(int frames) {
    return command(Cmd::Wait, [frames](Cmd& c) { c.frames = frames; });
}
Cmd touch(Cmd::Kind k, int x, int y) {
    return command(k, [x, y](Cmd& c) {
        c.x = std::clamp(x, 0, kWidth - 1);
        c.y = std::clamp(y, 0, kHeight - 1);
    });
}
Cmd key(bool back) {
    return command(Cmd::Key, [back](Cmd& c) { c.back = back; });
}

struct Box {
    float x0, y0, x1, y1;
};

// The pictures a finger can land on: visible sprites smaller than half
// the screen, in design points, clipped to the screen, in tree order.
void collectProps(engine::Node& node, std::vector<Box>* out) {
    if (!node.isVisible()) {
        return;
    }
    if (dynamic_cast<engine::Sprite*>(&node) && node.getOpacity() > 0) {
        const engine::Size s = node.getContentSize();
        const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Vec2& c : corners) {
            const Vec2 w = node.convertToWorldSpace(c);
            b.x0 = std::min(b.x0, w.x);
            b.y0 = std::min(b.y0, w.y);
            b.x1 = std::max(b.x1, w.x);
            b.y1 = std::max(b.y1, w.y);
        }
        b.x0 = std::max(b.x0, 0.0f);
        b.y0 = std::max(b.y0, 0.0f);
        b.x1 = std::min(b.x1, static_cast<float>(kWidth - 1));
        b.y1 = std::min(b.y1, static_cast<float>(kHeight - 1));
        const float w = b.x1 - b.x0, h = b.y1 - b.y0;
        if (w >= 2 && h >= 2 && w * h < 0.5f * kWidth * kHeight) {
            out->push_back(b);
        }
    }
    for (const auto& child : node.getChildren()) {
        collectProps(*child, out);
    }
}

// Fed a game, runs commands with the play-script runner's timing (each
// input command is followed by one frame) and watches for faults.
class Session {
public:
    Session(const MonkeyOptions& o, std::function<void(const std::string&)> emit)
        : m_options(o), m_emit(std::move(emit)) {
        launch();
    }

    Engine& engine() { return m_world->engine(); }
    bool ended() const { return m_ended; }
    bool failed() const { return m_failure != monkey::Failure::None; }
    monkey::Failure failure() const { return m_failure; }
    const std::string& message() const { return m_message; }
    long knownFaults() const { return m_known; }
    long frames() const { return m_frames; }
    const std::string& script() const { return m_script; }
    void setCurrentEvent(long i) { m_event = i; }
    int sameFramePercent() const { return m_options.sameFramePercent; }
    long failedEvent() const { return m_failedEvent; }

    void relaunch() {
        m_world.reset();
        launch();
    }
    /// True until the first command after a launch.
    bool isFresh() const { return m_fresh; }

    void run(const Cmd& c) {
        if (m_ended || failed()) {
            return;
        }
        record(c);
        engine::EventDispatcher& input = engine().input();
        switch (c.kind) {
            case Cmd::Wait:
                for (int i = 0; i < c.frames && !m_ended && !failed(); ++i) {
                    frame();
                }
                return;
            case Cmd::Down:
            case Cmd::Move:
            case Cmd::Up:
                input.queueTouch(c.kind == Cmd::Down   ? TouchPhase::Began
                                 : c.kind == Cmd::Move ? TouchPhase::Moved
                                                       : TouchPhase::Ended,
                                 0, {static_cast<float>(c.x), static_cast<float>(c.y)});
                afterInput();
                return;
            case Cmd::Key:
                input.queueKey(c.back ? engine::KeyCode::Back : engine::KeyCode::Other);
                afterInput();
                return;
            case Cmd::Host: {
                engine::Settings& s = engine().settings();
                s.setBoolFromHost("AllowApplovin", c.flag);
                (void)s.flush();
                return;
            }
            case Cmd::Comment:
                return;
        }
    }

    void run(const Event& e) {
        for (std::size_t i = 0; i < e.size(); ++i) {
            m_joinNext = i + 1 < e.size() && e[i + 1].also;
            run(e[i]);
        }
        m_joinNext = false;
    }

    /// After the events: back keys to the title, the quit popup's "no",
    /// and play into the dish list.
    void checkWayBack() {
        if (m_ended) {
            return;
        }
        comment("the way back: back keys to the title, the quit popup's no, play");
        // A second and more: a more-apps press opens the grown-ups' gate
        // 0.8 s later, and the back key first closes that gate.
        settle(static_cast<int>(kMaxInputOff * 60) + 60, 66);
        closeGate();
        for (int i = 0; i < 8 && !failed() && !m_ended && sceneName() != "Mainscreen"; ++i) {
            run(key(true));
            settle(static_cast<int>(kMaxInputOff * 60) + 60);
        }
        if (m_ended || failed()) {
            return;
        }
        line("expect scene Mainscreen");
        if (sceneName() != "Mainscreen") {
            fail(monkey::Failure::WayBack,
                 "back keys do not lead to the title: the running scene is " + sceneName());
            return;
        }
        closeGate();
        if (!isEndPopShow) {
            run(key(true));
            run(waitFrames(20));
        }
        if (!isEndPopShow) {
            fail(monkey::Failure::WayBack, "the back key on the title opens no quit popup");
            return;
        }
        tap(850, 202);  // the quit popup's "no"
        run(waitFrames(20));
        if (isEndPopShow) {
            fail(monkey::Failure::WayBack, "the quit popup's no does not close it");
            return;
        }
        tap(492, 301);  // play
        settle(180);
        line("expect scene Levelscreen");
        if (!failed() && sceneName() != "Levelscreen") {
            fail(monkey::Failure::WayBack,
                 "play on the title does not open the dish list: the running scene is " + sceneName());
        }
    }

    std::string sceneName() {
        engine::Scene* s = engine().scenes().runningScene();
        return s ? s->getName() : std::string("(none)");
    }

    void comment(const std::string& text) {
        Cmd c;
        c.kind = Cmd::Comment;
        c.text = text;
        record(c);
    }

private:
    void launch() {
        // What a failure's script shows starts here.
        m_script.clear();
        if (m_emit) {
            m_emit("# life");
        }
        m_fresh = true;
        m_world = m_options.makeWorld();
        std::unique_ptr<engine::Scene> first;
        if (m_options.startFactory) {
            first = m_options.startFactory();
            if (first) {
                engine().scenes().replaceScene(std::move(first));
                engine().step(0);
            }
        } else if (!m_options.start.empty()) {
            (void)SceneRouter::startAtClass(m_options.start);
        }
        m_ended = false;
        m_offSince = -1;
        m_running = nullptr;
        m_generation = 0;
    }

    void record(const Cmd& c) { line(toLine(c)); }
    // One frame after an input, unless the next input joins it in this frame.
    void afterInput() {
        if (!m_joinNext) {
            frame();
        }
    }
    void line(const std::string& l) {
        m_fresh = false;
        m_script += l;
        m_script += '\n';
        if (m_emit) {
            m_emit(l);
        }
    }

    void tap(int x, int y) {
        run(touch(Cmd::Down, x, y));
        run(touch(Cmd::Up, x, y));
    }

    // Waits, in one recorded wait, until no fade runs, no loading screen
    // shows (the back key does nothing then) and input is on (at most
    // maxFrames frames).
    /// The back key closes a grown-ups' gate left open by the events.
    void closeGate() {
        for (int i = 0; i < 3 && ParentalGate::showing() != nullptr && !m_ended && !failed(); ++i) {
            run(key(true));
            run(waitFrames(20));
        }
    }

    void settle(int maxFrames, int minFrames = 6) {
        int n = 0;
        while (n < maxFrames && !m_ended && !failed() &&
               (engine().scenes().isFading() || isLoadingScreen || !engine().input().isEnabled() ||
                n < minFrames)) {
            frame();
            ++n;
        }
        if (n > 0) {
            m_script += toLine(waitFrames(n)) + '\n';
            if (m_emit) {
                m_emit(toLine(waitFrames(n)));
            }
        }
    }

    void fail(monkey::Failure f, const std::string& why) {
        if (failed()) {
            return;
        }
        m_failure = f;
        m_failedEvent = m_event;
        m_message = why;
        comment("failure: " + why);
    }

    void frame() {
        Engine& e = engine();
        // Input switched off in this frame was switched off by the scene
        // running at its start, even when the frame replaces it.
        const bool wasOn = e.input().isEnabled();
        const long generationBefore = m_generation;
        if (wasOn) {
            m_nameBefore = sceneName();
        }
        // The game ends only through a quit popup that was up before the
        // frame: a tap reaches only what was on screen when it came down.
        const bool quitPopupUp = isEndPopShow;
        e.step(kFrame);
        ++m_frames;
        if (e.scenes().hasEnded()) {
            if (!quitPopupUp) {
                fail(monkey::Failure::UnseenQuit,
                     "the game ended through a quit popup that was never on screen");
            }
            m_ended = true;
            return;
        }
        engine::Scene* running = e.scenes().runningScene();
        if (running != m_running) {
            m_running = running;
            ++m_generation;
        }
        if (e.input().isEnabled()) {
            m_offSince = -1;
            return;
        }
        if (m_offSince < 0) {
            m_offSince = e.time();
            m_offScene = wasOn ? m_nameBefore : sceneName();
            m_offGeneration = wasOn ? generationBefore : m_generation;
            return;
        }
        if (e.time() - m_offSince <= kMaxInputOff) {
            return;
        }
        const std::string why = "input switched off for more than 15 s (off since " +
                                std::to_string(m_offSince) + " s in " + m_offScene + ", now in " +
                                sceneName() + ")";
        if (m_options.knownFaults && m_offGeneration != m_generation) {
            // Input switched off by a scene that is gone: the known fault.
            ++m_known;
            comment("known fault: " + why);
            const std::string note = "monkey: seed " + std::to_string(m_options.seed) + " event " +
                                     std::to_string(m_event) + ": known fault: " + why +
                                     "; input switched on again";
            if (m_options.print) {
                m_options.print(note);
            } else {
                std::printf("%s\n", note.c_str());
            }
            e.input().setEnabled(true);
            m_offSince = -1;
            return;
        }
        fail(monkey::Failure::InputOff, why);
    }

    const MonkeyOptions& m_options;
    std::function<void(const std::string&)> m_emit;
    std::unique_ptr<MonkeyWorld> m_world;
    bool m_ended = false;
    monkey::Failure m_failure = monkey::Failure::None;
    std::string m_message;
    long m_event = -1;
    long m_failedEvent = -1;
    long m_known = 0;
    long m_frames = 0;
    double m_offSince = -1;
    std::string m_offScene;
    std::string m_nameBefore;
    long m_offGeneration = 0;
    engine::Scene* m_running = nullptr;
    long m_generation = 0;
    std::string m_script;
    bool m_fresh = true;
    bool m_joinNext = false;
};

// A point inside b.
Vec2 pointIn(Rng& rng, const Box& b) {
    return {b.x0 + (b.x1 - b.x0) * static_cast<float>(rng.range(0, 1000)) / 1000.0f,
            b.y0 + (b.y1 - b.y0) * static_cast<float>(rng.range(0, 1000)) / 1000.0f};
}

Vec2 anywhere(Rng& rng) {
    return {static_cast<float>(rng.range(0, kWidth - 1)), static_cast<float>(rng.range(0, kHeight - 1))};
}

void straightDrag(Event* e, Vec2 from, Vec2 to, int moves, int hold) {
    const int x0 = static_cast<int>(from.x), y0 = static_cast<int>(from.y);
    const int x1 = static_cast<int>(to.x), y1 = static_cast<int>(to.y);
    e->push_back(touch(Cmd::Down, x0, y0));
    if (hold > 0) {
        e->push_back(waitFrames(hold));
    }
    for (int i = 1; i <= moves; ++i) {
        e->push_back(touch(Cmd::Move, x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves));
    }
    e->push_back(touch(Cmd::Up, x1, y1));
}

// Puts more inputs into one frame of the event, as a device delivers them
// when a key and a tap come within 16 ms, a tap is quicker than a frame, or
// input piles up during a slow frame: a key in the frame of one of the
// gesture's inputs (before or after it), two inputs of the gesture in one
// frame, or a quick tap elsewhere in the frame of the gesture's first or
// last input. An input marked `also` goes in the frame of the one before it.
template <class Prop, class Anywhere>
void together(Rng& rng, Event* e, Prop& prop, Anywhere& anywhere) {
    std::vector<std::size_t> inputs;
    for (std::size_t i = 0; i < e->size(); ++i) {
        if (isInput((*e)[i])) {
            inputs.push_back(i);
        }
    }
    const int form = rng.range(0, 99);
    const auto pick = [&] {
        return inputs[static_cast<std::size_t>(rng.range(0, static_cast<int>(inputs.size()) - 1))];
    };
    if (inputs.empty() || form < 45) {
        Cmd k = key(rng.chance(85));
        if (inputs.empty()) {
            e->push_back(k);
            return;
        }
        const std::size_t at = pick();
        if (rng.chance(50)) {
            (*e)[at].also = true;  // the key first, then the gesture's input
            e->insert(e->begin() + static_cast<long>(at), k);
        } else {
            k.also = true;  // the gesture's input, then the key
            e->insert(e->begin() + static_cast<long>(at) + 1, k);
        }
        return;
    }
    if (form < 70) {
        // Two inputs of the gesture that follow each other, in one frame.
        std::vector<std::size_t> joinable;
        for (std::size_t i = 1; i < e->size(); ++i) {
            if (isInput((*e)[i]) && isInput((*e)[i - 1])) {
                joinable.push_back(i);
            }
        }
        if (!joinable.empty()) {
            (*e)[joinable[static_cast<std::size_t>(rng.range(0, static_cast<int>(joinable.size()) - 1))]]
                .also = true;
            return;
        }
    }
    // A quick tap elsewhere, before the gesture's first input or after its last.
    const Vec2 p = rng.chance(60) ? prop() : anywhere(rng);
    Cmd down = touch(Cmd::Down, static_cast<int>(p.x), static_cast<int>(p.y));
    Cmd up = touch(Cmd::Up, static_cast<int>(p.x), static_cast<int>(p.y));
    up.also = rng.chance(50);
    if (rng.chance(50) && (*e)[inputs.front()].kind == Cmd::Down) {
        (*e)[inputs.front()].also = true;
        e->insert(e->begin() + static_cast<long>(inputs.front()), {down, up});
    } else {
        down.also = true;
        e->insert(e->begin() + static_cast<long>(inputs.back()) + 1, {down, up});
    }
}

// The next event: a pause at a random pace, then one thing a child does.
Event nextEvent(Rng& rng, Session& s) {
    Event e;
    const int pace = rng.range(0, 99);
    const int frames = pace < 35   ? rng.range(0, 3)
                       : pace < 80 ? rng.range(4, 30)
                       : pace < 95 ? rng.range(31, 90)
                                   : rng.range(91, 240);
    if (frames > 0) {
        e.push_back(waitFrames(frames));
    }
    std::vector<Box> props;
    if (engine::Scene* scene = s.engine().scenes().runningScene()) {
        collectProps(*scene, &props);
    }
    auto prop = [&]() -> Vec2 {
        if (props.empty()) {
            return anywhere(rng);
        }
        return pointIn(rng,
                       props[static_cast<std::size_t>(rng.range(0, static_cast<int>(props.size()) - 1))]);
    };
    const int kind = rng.range(0, 99);
    if (kind < 12) {  // a tap anywhere
        const Vec2 p = anywhere(rng);
        straightDrag(&e, p, p, 0, 0);
    } else if (kind < 34) {  // a tap on a prop
        const Vec2 p = prop();
        straightDrag(&e, p, p, 0, 0);
    } else if (kind < 44) {  // a prop dragged anywhere
        straightDrag(&e, prop(), anywhere(rng), rng.range(1, 60), rng.chance(20) ? rng.range(1, 20) : 0);
    } else if (kind < 62) {  // a prop dragged onto another prop
        straightDrag(&e, prop(), prop(), rng.range(3, 60), rng.chance(20) ? rng.range(1, 20) : 0);
    } else if (kind < 68) {  // a long press
        const Vec2 p = rng.chance(70) ? prop() : anywhere(rng);
        e.push_back(touch(Cmd::Down, static_cast<int>(p.x), static_cast<int>(p.y)));
        e.push_back(waitFrames(rng.range(30, 180)));
        e.push_back(touch(Cmd::Up, static_cast<int>(p.x), static_cast<int>(p.y)));
    } else if (kind < 76) {  // a wandering drag, with stops
        Vec2 p = rng.chance(70) ? prop() : anywhere(rng);
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        e.push_back(touch(Cmd::Down, x, y));
        const int steps = rng.range(3, 40);
        for (int i = 0; i < steps; ++i) {
            if (rng.chance(10)) {
                e.push_back(waitFrames(rng.range(1, 30)));
            }
            x = std::clamp(x + rng.range(-60, 60), 0, kWidth - 1);
            y = std::clamp(y + rng.range(-60, 60), 0, kHeight - 1);
            e.push_back(touch(Cmd::Move, x, y));
        }
        e.push_back(touch(Cmd::Up, x, y));
    } else if (kind < 82) {  // a burst of taps on one place
        const Vec2 p = prop();
        const int taps = rng.range(2, 8);
        for (int i = 0; i < taps; ++i) {
            straightDrag(&e, p, p, 0, 0);
        }
    } else if (kind < 84) {
        e.push_back(key(true));
    } else if (kind < 86) {
        e.push_back(key(false));
    } else if (kind < 88) {
        Cmd c;
        c.kind = Cmd::Host;
        c.flag = rng.chance(70);
        e.push_back(c);
    } else if (kind < 92) {  // a lone lift or move, as from a finger already down
        const Vec2 p = anywhere(rng);
        e.push_back(
            touch(rng.chance(50) ? Cmd::Up : Cmd::Move, static_cast<int>(p.x), static_cast<int>(p.y)));
    } else {  // watching
        e.push_back(waitFrames(rng.range(30, 300)));
    }
    if (rng.chance(s.sameFramePercent())) {
        together(rng, &e, prop, anywhere);
    }
    return e;
}

void defaultPrint(const std::string& s) {
    std::printf("%s\n", s.c_str());
    std::fflush(stdout);
}

// Log lines of the game, kept to show with a failure.
struct LogTail {
    std::deque<std::string> lines;
    void add(const std::string& l) {
        lines.push_back(l);
        if (lines.size() > 8) {
            lines.pop_front();
        }
    }
};

const char* failureName(monkey::Failure f) {
    switch (f) {
        case monkey::Failure::None:
            return "none";
        case monkey::Failure::InputOff:
            return "input off";
        case monkey::Failure::WayBack:
            return "no way back";
        case monkey::Failure::UnseenQuit:
            return "quit unseen";
    }
    return "?";
}

// --- the child processes ---------------------------------------------------

int g_streamFd = -1;

void writeAll(int fd, const std::string& s) {
    const char* p = s.data();
    std::size_t left = s.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            return;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Runs fn in a child process whose lines come back through a pipe; returns
// the child's wait status and the lines.
int inChild(const std::function<int()>& fn, const std::function<void(const std::string&)>& onLine) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return -1;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(fds[0]);
        g_streamFd = fds[1];
        const int status = fn();
        std::fflush(stdout);
        std::fflush(stderr);
        ::close(fds[1]);
        std::exit(status);
    }
    ::close(fds[1]);
    std::string buffer, pending;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n <= 0) {
            break;
        }
        pending.append(chunk, static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
            onLine(pending.substr(start, nl - start));
        }
        pending.erase(0, start);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return status;
}

// What a child's wait status says: a failure kind, or a crash.
enum class Outcome { Passed, InputOff, WayBack, UnseenQuit, Crash };

Outcome outcomeOf(int status) {
    if (WIFEXITED(status)) {
        switch (WEXITSTATUS(status)) {
            case kChildPassed:
                return Outcome::Passed;
            case kChildInputOff:
                return Outcome::InputOff;
            case kChildWayBack:
                return Outcome::WayBack;
            case kChildUnseenQuit:
                return Outcome::UnseenQuit;
            default:
                return Outcome::Crash;  // a sanitizer's report exits with its own status
        }
    }
    return Outcome::Crash;
}

std::string describe(int status) {
    if (WIFSIGNALED(status)) {
        return "crash (signal " + std::to_string(WTERMSIG(status)) + ")";
    }
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        if (code == kChildInputOff) {
            return "input off";
        }
        if (code == kChildWayBack) {
            return "no way back";
        }
        if (code == kChildUnseenQuit) {
            return "quit unseen";
        }
        return "crash or sanitizer report (exit status " + std::to_string(code) + ")";
    }
    return "unknown";
}

void emitLine(const std::string& l) {
    if (g_streamFd >= 0) {
        writeAll(g_streamFd, l + "\n");
    }
}

int exitFor(monkey::Failure f) {
    return f == monkey::Failure::InputOff     ? kChildInputOff
           : f == monkey::Failure::WayBack    ? kChildWayBack
           : f == monkey::Failure::UnseenQuit ? kChildUnseenQuit
                                              : kChildPassed;
}

// A trial: the events in a fresh game, then the way back.
int replay(const MonkeyOptions& o, const std::vector<Event>& events) {
    engine::setLogSink([](const std::string&) {});
    Session s(o, emitLine);
    for (std::size_t i = 0; i < events.size() && !s.failed() && !s.ended(); ++i) {
        s.setCurrentEvent(static_cast<long>(i));
        s.run(events[i]);
    }
    if (!s.failed()) {
        s.checkWayBack();
    }
    return exitFor(s.failure());
}

std::vector<Event> parseEvents(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::vector<Event> events;
    for (std::size_t i = from; i < to; ++i) {
        const std::string& l = lines[i];
        if (l.rfind("# event ", 0) == 0) {
            events.emplace_back();
            continue;
        }
        Cmd c;
        if (!events.empty() && fromLine(l, &c)) {
            events.back().push_back(c);
        }
    }
    return events;
}

}  // namespace

namespace monkey {

Result play(const MonkeyOptions& options) {
    Result r;
    LogTail tail;
    engine::setLogSink([&tail](const std::string& l) { tail.add(l); });
    Rng rng(options.seed);
    // Each event goes to the parent whole, before it runs, so that a crash
    // leaves its lines behind.
    Session s(options, {});
    emitLine("# life");
    const std::string start = options.start.empty() ? std::string("Mainscreen") : options.start;
    long lifeEvents = 0, away = 0;
    for (long i = 0; i < options.events; ++i) {
        if (!s.ended() && (away > kAwayEvents || lifeEvents >= kLifeEvents)) {
            // Far from the start for a while (or long in it): check the way
            // back, then a fresh launch there.
            s.setCurrentEvent(i);
            s.checkWayBack();
            if (s.failed()) {
                break;
            }
            s.relaunch();
        } else if (s.ended()) {
            // The player quit through the quit popup: a fresh launch.
            s.relaunch();
        }
        if (lifeEvents > 0 && s.isFresh()) {
            emitLine("# life");
            ++r.lives;
            lifeEvents = 0;
            away = 0;
        }
        s.setCurrentEvent(i);
        if (s.sceneName() == start) {
            ++r.eventsInStart;
        } else {
            ++away;
        }
        const Event e = nextEvent(rng, s);
        r.sameFrameEvents += std::any_of(e.begin(), e.end(), [](const Cmd& c) { return c.also; }) ? 1 : 0;
        if (g_streamFd >= 0) {
            std::string text = "# event " + std::to_string(i) + "\n";
            for (const Cmd& c : e) {
                text += toLine(c) + "\n";
            }
            writeAll(g_streamFd, text);
        }
        s.run(e);
        ++lifeEvents;
        r.events = i + 1;
        if (s.failed()) {
            break;
        }
        if (i % 1000 == 999) {
            s.engine().trace().clear();  // nothing reads it here; keep memory flat
        }
    }
    if (!s.failed()) {
        s.setCurrentEvent(-1);
        s.checkWayBack();
    }
    engine::setLogSink({});
    r.failure = s.failure();
    r.failedEvent = s.failedEvent();
    r.message = s.message();
    for (const std::string& l : tail.lines) {
        r.message += "\n  log: " + l;
    }
    r.script = s.script();
    r.knownFaults = s.knownFaults();
    for (const auto& t : s.engine().trace().events()) {
        r.trace += t.kind + " " + t.text + "\n";
    }
    return r;
}

}  // namespace monkey

int runMonkey(const MonkeyOptions& options) {
    const auto print = options.print ? options.print : std::function<void(const std::string&)>(defaultPrint);
    if (!options.start.empty()) {
        bool known = false;
        for (const auto& e : SceneRouter::classes()) {
            known = known || (options.start == e.className && e.factory);
        }
        if (!known) {
            std::fprintf(stderr, "quorvelchef: --start: no screen or view called %s\n",
                         options.start.c_str());
            return 2;
        }
    }
    const std::string where = options.start.empty() ? std::string("Mainscreen") : options.start;
    const std::string who = "monkey: seed " + std::to_string(options.seed) + ", start " + where;

    // The run itself, in a child: its events come back as script lines.
    std::vector<std::string> lines;
    const auto wallStart = std::chrono::steady_clock::now();
    long knownSeen = 0;
    const int status = inChild(
        [&] {
            const monkey::Result r = monkey::play(options);
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            emitLine("# result " + std::to_string(r.events) + " " + std::to_string(r.knownFaults) + " " +
                     std::to_string(r.lives));
            if (r.failure != monkey::Failure::None) {
                std::fprintf(stderr, "%s: %s at event %ld: %s\n", who.c_str(), failureName(r.failure),
                             r.failedEvent, r.message.c_str());
            }
            char buf[256];
            std::snprintf(buf, sizeof buf,
                          "%s: %ld events (%ld in %s) in %.1f s (%.0f events/s), %ld with inputs in one "
                          "frame, %ld lives, %ld known faults",
                          who.c_str(), r.events, r.eventsInStart, where.c_str(), wall,
                          wall > 0 ? static_cast<double>(r.events) / wall : 0.0, r.sameFrameEvents, r.lives,
                          r.knownFaults);
            print(buf);
            return exitFor(r.failure);
        },
        [&lines](const std::string& l) {
            if (l == "# life") {
                lines.clear();  // only the failing life is ever shrunk
            }
            lines.push_back(l);
        });
    for (const std::string& l : lines) {
        if (l.rfind("# result ", 0) == 0) {
            long ev = 0, lives = 0;
            std::sscanf(l.c_str(), "# result %ld %ld %ld", &ev, &knownSeen, &lives);
        }
    }
    const Outcome outcome = outcomeOf(status);
    if (outcome == Outcome::Passed) {
        print(who + ": passed");
        return 0;
    }

    // The failing life: the lines since the last launch.
    std::size_t from = 0;
    long lastEvent = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "# life") {
            from = i + 1;
        } else if (lines[i].rfind("# event ", 0) == 0) {
            lastEvent = std::atol(lines[i].c_str() + 8);
        }
    }
    std::vector<Event> events = parseEvents(lines, from, lines.size());
    if (outcome == Outcome::Crash) {
        std::fprintf(stderr, "%s: %s at event %ld\n", who.c_str(), describe(status).c_str(), lastEvent);
    }

    // Shrinking: trials in child processes; a trial counts when it fails the
    // same way.
    int trials = 0;
    std::vector<std::string> best;
    auto fails = [&](const std::vector<Event>& candidate) {
        if (trials >= options.shrinkTrials) {
            return false;
        }
        ++trials;
        std::vector<std::string> out;
        const int st = inChild([&] { return replay(options, candidate); },
                               [&out](const std::string& l) { out.push_back(l); });
        if (outcomeOf(st) != outcome) {
            return false;
        }
        best = out;
        return true;
    };
    const std::size_t original = events.size();
    bool reproduced = fails(events);
    if (reproduced) {
        // The shortest tail of the events that still fails, then chunks out.
        for (std::size_t m = 1; m < events.size(); m *= 2) {
            std::vector<Event> tailEvents(events.end() - static_cast<long>(m), events.end());
            if (fails(tailEvents)) {
                events = tailEvents;
                break;
            }
        }
        for (std::size_t chunk = std::max<std::size_t>(1, events.size() / 2); chunk >= 1;) {
            bool removed = false;
            for (std::size_t at = 0; at < events.size() && events.size() > 1;) {
                std::vector<Event> candidate;
                candidate.insert(candidate.end(), events.begin(), events.begin() + static_cast<long>(at));
                candidate.insert(candidate.end(),
                                 events.begin() + static_cast<long>(std::min(events.size(), at + chunk)),
                                 events.end());
                if (!candidate.empty() && fails(candidate)) {
                    events = candidate;
                    removed = true;
                } else {
                    at += chunk;
                }
            }
            if (chunk == 1 && !removed) {
                break;
            }
            if (!removed) {
                chunk /= 2;
            }
            if (trials >= options.shrinkTrials) {
                break;
            }
        }
    } else {
        // Not reproduced in a fresh game: write the whole life as it ran.
        best.clear();
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i].rfind("# result ", 0) != 0) {
                best.push_back(lines[i]);
            }
        }
    }

    const std::string path =
        options.scriptPath.empty() ? "monkey-" + std::to_string(options.seed) + ".play" : options.scriptPath;
    std::ofstream out(path);
    if (!options.start.empty()) {
        out << "# options: --start " << options.start << "\n";
    }
    out << "# " << who << ", events " << options.events << ": " << describe(status) << " at event "
        << lastEvent << "\n";
    if (reproduced) {
        out << "# shrunk from " << original << " events to " << events.size() << " (" << trials
            << " trials)\n";
    } else {
        out << "# did not fail again in a fresh game: the whole run as it went\n";
    }
    for (const std::string& l : best) {
        if (l.rfind("# event ", 0) != 0 && l != "# life") {
            out << l << "\n";
        }
    }
    if (outcome == Outcome::InputOff) {
        // Input is still off: the way back fails in the runner too.
        out << "# input is still off: no key or touch reaches the game from here\n"
               "key back\nwait 2.9917\nkey back\nwait 2.9917\nexpect scene Mainscreen\n"
               "key back\nwait 0.4917\ntap 850 202\nwait 0.4917\ntap 492 301\nwait 2.9917\n"
               "expect scene Levelscreen\n";
    }
    out.close();
    print(who + ": FAILED (" + describe(status) + " at event " + std::to_string(lastEvent) +
          "); play script " + path +
          (reproduced ? ", " + std::to_string(events.size()) + " events" : ", not shrunk"));
    return 1;
}
