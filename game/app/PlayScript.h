// Play scripts: touches, keys and waiting, with checks of what the game did.
// A script is read whole first (a bad line stops it before it runs), then
// fed to the game one command at a time, before each frame step.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

class PlayScript {
public:
    enum class Op {
        Wait,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Key,
        HostSet,
        ExpectScene,
        ExpectHost,
        ExpectSetting,
        ExpectSound,
        Shot,
        Quit
    };

    struct Command {
        Op op = Op::Wait;
        int line = 0;
        std::string text;             // the line as written, for messages
        std::vector<double> numbers;  // read in double precision: seconds become exact frames
        std::string word;             // key name, scene, method, setting key or file
        bool flag = false;
        bool also = false;  // an input command in the same frame as the input command before it
    };

    /// Reads a script; false (and a message in error) when the file cannot be
    /// read or a line is not a command.
    bool load(const std::string& path, std::string* error);
    const std::vector<Command>& commands() const { return m_commands; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::vector<Command> m_commands;
};

/// Feeds a script to the game: call beforeStep() before every frame step;
/// it queues that frame's input (or none) and answers whether to step.
class ScriptRunner {
public:
    using ShotWriter = std::function<bool(const std::string& path)>;

    ScriptRunner(const PlayScript& script, engine::Engine& engine, ShotWriter writeShot);

    /// Runs the zero-time commands due now and queues the next frame's
    /// input. False when the script is over (see exitCode()).
    bool beforeStep();
    /// The game ended by itself: fails when commands remain.
    void gameEnded();

    bool finished() const { return m_finished; }
    /// 0 all ran and held; 1 an expect failed or the game ended early.
    int exitCode() const { return m_exitCode; }
    /// The failure message ("file:line: line: found ..."), empty on success.
    const std::string& message() const { return m_message; }

private:
    enum class Step { Frame, Next, Stop };

    Step run(const PlayScript::Command& c);
    /// After a command's last input: one frame, unless the next command's
    /// input joins it in the same frame.
    Step afterLastInput() const;
    void fail(const PlayScript::Command& c, const std::string& found);
    /// Takes in the trace events recorded since the last call: the trace
    /// keeps only the newest, an expect looks back to the start.
    void readTrace();
    bool consumeTrace(const std::string& kind, const std::string& text);
    std::string recentTrace(const std::string& kind) const;

    const PlayScript& m_script;
    engine::Engine& m_engine;
    ShotWriter m_writeShot;
    std::size_t m_next = 0;
    bool m_finished = false;
    int m_exitCode = 0;
    std::string m_message;

    // A command spread over several frames (wait, tap, drag).
    struct Pending {
        int frames = 0;  // frames left
        int stage = 0;
    } m_pending;
    bool m_inCommand = false;
    std::size_t m_traceRead = 0;             // trace events taken in so far
    std::map<std::string, int> m_unchecked;  // "kind text" -> occurrences no expect has matched
    std::map<std::string, std::deque<std::string>> m_recent;  // kind -> its last few texts, for messages
};
