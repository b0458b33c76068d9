// The play-script reader and runner.
#include "app/PlayScript.h"

#include "engine/Engine.h"
#include "engine/Events.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using engine::Engine;
using engine::TouchPhase;

namespace {
// Reads a text script into a list of commands and plays them against the engine. load() checks the
// whole syntax, so the runner can use a command's numbers and words without testing them again.
// beforeStep() runs commands until one needs a frame and returns true to ask for it; false means
// the script is over. A command that spans frames is run again before each one and finds its place
// in m_pending. The expect commands draw on trace events that readTrace() has counted.
constexpr std::size_t kRecentShown = 5;  // recent events a failed expect names

// Half a second is 30 frames; 0.51 s is 30.6 and becomes 31. Zero or less takes no frame at all.
int framesFor(double seconds) {
    if (seconds <= 0) {
        return 0;
    }
    // Whole frames, rounded up, with a little slack for decimal input.
    return static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
}

// The whole word must be a number: "12px" fails because reading stops before its end, and "inf"
// and "nan" fail the finite test. out is left alone on failure.
bool parseNumber(const std::string& s, double* out) {
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) {
        return false;
    }
    *out = v;
    return true;
}

// A design point from a script's coordinates.
engine::Vec2 point(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool parseBool(const std::string& s, bool* out) {
    if (s == "true" || s == "false") {
        *out = s == "true";
        return true;
    }
    return false;
}
}  // namespace

// Stops at the first bad line. The commands before it stay in the list, so the list is complete
// only when the result is true.
bool PlayScript::load(const std::string& path, std::string* error) {
    m_path = path;
    m_commands.clear();
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // file.
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        // Cuts from the first # on, even inside a word; without one, find() gives npos and the
        // whole line stays. Messages still quote the full raw line.
        const std::string text = raw.substr(0, raw.find('#'));
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string t; words >> t;) {
            w.push_back(t);
        }
        if (w.empty()) {
            continue;
        }
        Command c;
        c.line = lineNo;
        c.text = raw;
        auto bad = [&](const std::string& why) {
            *error = path + ":" + std::to_string(lineNo) + ": " + raw + ": " + why;
            return false;
        };
        auto isInput = [](Op op) {
            return op == Op::Down || op == Op::Move || op == Op::Up || op == Op::Tap || op == Op::Drag ||
                   op == Op::Key;
        };
        // The word is removed after it is noted, so the rest of the line is parsed like any other
        // command. Blank and comment lines in between do not break the link to the command before.
        if (w[0] == "also") {
            // "also down X Y": queued in the frame of the input command just before.
            if (m_commands.empty() || !isInput(m_commands.back().op)) {
                return bad("also must follow an input command");
            }
            c.also = true;
            w.erase(w.begin());
            if (w.empty()) {
                return bad("expected: also followed by an input command");
            }
        }
        // Takes all words from index from on, and fails unless there are min to max of them and
        // each is a number. The callers pass 1 and w is not empty, so the subtraction cannot wrap.
        auto numbers = [&](std::size_t from, std::size_t min, std::size_t max) {
            if (w.size() - from < min || w.size() - from > max) {
                return false;
            }
            for (std::size_t i = from; i < w.size(); ++i) {
                double v = 0;
                if (!parseNumber(w[i], &v)) {
                    return false;
                }
                c.numbers.push_back(v);
            }
            return true;
        };
        const std::string& cmd = w[0];
        if (cmd == "wait") {
            c.op = Op::Wait;
            if (!numbers(1, 1, 1) || c.numbers[0] < 0)
                return bad("expected: wait SECONDS");
        } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
            c.op = cmd == "down" ? Op::Down : cmd == "move" ? Op::Move : cmd == "up" ? Op::Up : Op::Tap;
            if (!numbers(1, 2, 2))
                return bad("expected: " + cmd + " X Y");
        } else if (cmd == "drag") {
            c.op = Op::Drag;
            if (!numbers(1, 4, 5))
                return bad("expected: drag X1 Y1 X2 Y2 [SECONDS]");
            // Fills in the default time, so that a drag has five numbers and the runner can read
            // the fifth without asking.
            if (c.numbers.size() == 4)
                c.numbers.push_back(0.5);
            if (c.numbers[4] < 0)
                return bad("a drag cannot take negative time");
        } else if (cmd == "key") {
            c.op = Op::Key;
            if (w.size() != 2 || (w[1] != "back" && w[1] != "other"))
                return bad("expected: key back|other");
            c.word = w[1];
        } else if (cmd == "host") {
            c.op = Op::HostSet;
            if (w.size() != 4 || w[1] != "set" || !parseBool(w[3], &c.flag))
                return bad("expected: host set KEY true|false");
            c.word = w[2];
        } else if (cmd == "expect") {
            if (w.size() < 3)
                return bad("expected: expect scene|host|setting|sound ...");
            const std::string& what = w[1];
            c.word = w[2];
            if (what == "scene" && w.size() == 3) {
                c.op = Op::ExpectScene;
            } else if (what == "host" && w.size() == 3) {
                c.op = Op::ExpectHost;
            } else if (what == "sound" && w.size() == 3) {
                c.op = Op::ExpectSound;
            } else if (what == "setting" && w.size() == 4 && parseBool(w[3], &c.flag)) {
                c.op = Op::ExpectSetting;
            } else {
                return bad("expected: expect scene NAME | host METHOD | setting KEY true|false | sound FILE");
            }
        } else if (cmd == "shot") {
            c.op = Op::Shot;
            if (w.size() != 2)
                return bad("expected: shot FILE");
            c.word = w[1];
        } else if (cmd == "quit") {
            c.op = Op::Quit;
            if (w.size() != 1)
                return bad("expected: quit");
        } else {
            return bad("not a command");
        }
        // Can be tested only here, since the operation is not known until the rest of the line has
        // been parsed.
        if (c.also && !isInput(c.op)) {
            return bad("also is followed by an input command");
        }
        m_commands.push_back(std::move(c));
    }
    return true;
}

ScriptRunner::ScriptRunner(const PlayScript& script, Engine& engine, ShotWriter writeShot)
    : m_script(script), m_engine(engine), m_writeShot(std::move(writeShot)) {}

// Ends the run with exit code 1 and a message that names the script, the line and what was found
// instead.
void ScriptRunner::fail(const PlayScript::Command& c, const std::string& found) {
    m_message = m_script.path() + ":" + std::to_string(c.line) + ": " + c.text + ": " + found;
    m_exitCode = 1;
    m_finished = true;
}

// A result already reached stands. m_next points past the command under way, so with ten commands
// and m_next at 4 the fourth counts as done and the fifth is named in the failure.
void ScriptRunner::gameEnded() {
    if (m_finished) {
        return;
    }
    // The command under way when the game ended counts as done; any after
    // it never ran.
    if (m_next < m_script.commands().size()) {
        fail(m_script.commands()[m_next], "the game ended before this line");
        return;
    }
    m_finished = true;
}

// Events are numbered from the start of the run, and the trace may hold just the latest. With 120
// recorded and 100 held, the first held is number 20; if reading had stopped at 15, numbers 15 to
// 19 are passed over and reading goes on at 20. Each event raises its count for the expect
// commands.
void ScriptRunner::readTrace() {
    const engine::Trace& trace = m_engine.trace();
    const auto& events = trace.events();
    const std::size_t first = trace.recorded() - events.size();  // number of events()[0]
    for (std::size_t n = std::max(m_traceRead, first); n < trace.recorded(); ++n) {
        const engine::TraceEvent& e = events[n - first];
        ++m_unchecked[e.kind + " " + e.text];
        std::deque<std::string>& recent = m_recent[e.kind];
        recent.push_back(e.text);
        if (recent.size() > kRecentShown) {
            recent.pop_front();
        }
    }
    m_traceRead = trace.recorded();
}

// Uses up one event, so two equal expects need two events. Counts do not fade with time, and the
// order of different events is not checked.
bool ScriptRunner::consumeTrace(const std::string& kind, const std::string& text) {
    readTrace();
    auto it = m_unchecked.find(kind + " " + text);
    if (it == m_unchecked.end() || it->second == 0) {
        return false;
    }
    --it->second;
    return true;
}

// Lists the texts oldest first, for the message of a failed expect.
std::string ScriptRunner::recentTrace(const std::string& kind) const {
    auto it = m_recent.find(kind);
    if (it == m_recent.end() || it->second.empty()) {
        return "none";
    }
    std::string out;
    for (const std::string& text : it->second) {
        out += (out.empty() ? "" : ", ") + text;
    }
    return out;
}

// Reads the trace before each step, even when no expect is due, so that events are counted while
// the trace still holds them.
bool ScriptRunner::beforeStep() {
    readTrace();
    while (!m_finished) {
        if (m_inCommand) {
            // Inside a command that spans frames.
            const auto& c = m_script.commands()[m_next - 1];
            const Step s = run(c);
            if (s == Step::Frame) {
                return true;
            }
            // Stop needs no case here: the commands that can return Frame end with Next.
            m_inCommand = false;
            continue;
        }
        if (m_next >= m_script.commands().size()) {
            m_finished = true;
            break;
        }
        const auto& c = m_script.commands()[m_next++];
        // A fresh command must begin at stage 0, without the stage or frame count of the one
        // before.
        m_pending = {};
        m_inCommand = true;
        const Step s = run(c);
        if (s == Step::Frame) {
            return true;
        }
        m_inCommand = false;
        if (s == Step::Stop) {
            // After a failed expect this is already set; for quit it is what ends the run.
            m_finished = true;
        }
    }
    return false;
}

// Normally the input gets a frame of its own. If the next command is marked "also", this one ends
// at once, and the next queues its input before the same frame.
ScriptRunner::Step ScriptRunner::afterLastInput() const {
    const auto& commands = m_script.commands();
    return m_next < commands.size() && commands[m_next].also ? Step::Next : Step::Frame;
}

ScriptRunner::Step ScriptRunner::run(const PlayScript::Command& c) {
    using Op = PlayScript::Op;
    engine::EventDispatcher& input = m_engine.input();
    const auto& n = c.numbers;
    Pending& p = m_pending;
    switch (c.op) {
        case Op::Wait:
            if (p.stage == 0) {
                p.stage = 1;
                p.frames = framesFor(n[0]);
            }
            // wait 0.5 sets 30, returns Frame thirty times and then Next. wait 0 goes straight on
            // without a frame.
            if (p.frames-- > 0) {
                return Step::Frame;
            }
            return Step::Next;
        case Op::Down:
        case Op::Move:
        case Op::Up:
            // The first run queues the touch; after its frame the second run finds stage 1 and
            // ends the command.
            if (p.stage++ == 0) {
                const TouchPhase phase = c.op == Op::Down   ? TouchPhase::Began
                                         : c.op == Op::Move ? TouchPhase::Moved
                                                            : TouchPhase::Ended;
                input.queueTouch(phase, 0, point(n[0], n[1]));
                return afterLastInput();
            }
            return Step::Next;
        case Op::Tap:
            // Takes two frames, one for the press and one for the release, so that they do not
            // arrive together. An "also" command joins the release.
            if (p.stage == 0 || p.stage == 1) {
                input.queueTouch(p.stage == 0 ? TouchPhase::Began : TouchPhase::Ended, 0, point(n[0], n[1]));
                return p.stage++ == 0 ? Step::Frame : afterLastInput();
            }
            return Step::Next;
        case Op::Drag: {
            // drag 0 0 100 0 0.5 makes 30 moves: press at stage 0, x = 50 at stage 15, x = 100 at
            // stage 30, release at stage 31, 32 frames in all. A time of 0 still makes one move,
            // straight to the end point.
            const int moves = std::max(1, framesFor(n[4]));
            if (p.stage == 0) {
                input.queueTouch(TouchPhase::Began, 0, point(n[0], n[1]));
            } else if (p.stage <= moves) {
                const double t = static_cast<double>(p.stage) / moves;
                input.queueTouch(TouchPhase::Moved, 0,
                                 point(n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t));
            } else if (p.stage == moves + 1) {
                input.queueTouch(TouchPhase::Ended, 0, point(n[2], n[3]));
                // Counted up before returning, so that the next run ends the command instead of
                // releasing twice.
                ++p.stage;
                return afterLastInput();
            } else {
                return Step::Next;
            }
            ++p.stage;
            return Step::Frame;
        }
        case Op::Key:
            if (p.stage++ == 0) {
                input.queueKey(c.word == "back" ? engine::KeyCode::Back : engine::KeyCode::Other);
                return afterLastInput();
            }
            return Step::Next;
        case Op::HostSet: {
            engine::Settings& s = m_engine.settings();
            // Takes effect without spending a frame, so an expect on the next line sees the new
            // value. The result of the flush is not used.
            s.setBoolFromHost(c.word, c.flag);
            (void)s.flush();
            return Step::Next;
        }
        case Op::ExpectScene: {
            engine::Scene* running = m_engine.scenes().runningScene();
            const std::string name = running ? running->getName() : std::string("(none)");
            if (name != c.word) {
                fail(c, "the running scene is " + name);
                return Step::Stop;
            }
            return Step::Next;
        }
        case Op::ExpectHost:
            if (!consumeTrace("host", c.word)) {
                fail(c, "no such host call since the last check; recent host calls: " + recentTrace("host"));
                return Step::Stop;
            }
            return Step::Next;
        case Op::ExpectSound:
            // A sound event is tried first and a loop event only if there is none, so one check
            // uses up one event.
            if (!consumeTrace("sound", c.word) && !consumeTrace("loop", c.word)) {
                fail(c, "no such sound since the last check; recent sounds: " + recentTrace("sound"));
                return Step::Stop;
            }
            return Step::Next;
        case Op::ExpectSetting: {
            const bool v = m_engine.settings().getBool(c.word);
            if (v != c.flag) {
                fail(c, std::string("the setting is ") + (v ? "true" : "false"));
                return Step::Stop;
            }
            return Step::Next;
        }
        case Op::Shot:
            // A runner that was given no writer fails here too, so a shot is not skipped in
            // silence.
            if (!m_writeShot || !m_writeShot(c.word)) {
                fail(c, "the frame could not be written to " + c.word);
                return Step::Stop;
            }
            return Step::Next;
        case Op::Quit:
            // Ends the run without fail(), so the exit code stays as it is and the lines after
            // quit are not run.
            return Step::Stop;
    }
    return Step::Next;
}
