// Random play: seeded random touches, keys and host writes, the way a child
// plays, with checks that the game survives them. The same seed gives the
// same events. A failure is shrunk to the fewest events that still show it
// and written as a play script (docs/play-scripts.md).
#pragma once

#include "engine/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

/// One launched game: a platform, an engine and the title screen.
class MonkeyWorld {
public:
    virtual ~MonkeyWorld() = default;
    virtual engine::Engine& engine() = 0;
};

struct MonkeyOptions {
    std::uint64_t seed = 1;
    long events = 10000;
    /// The class to start in (SceneRouter's class table); empty: the title.
    std::string start;
    /// Builds the start scene instead of the class table (tests).
    std::function<std::unique_ptr<engine::Scene>()> startFactory;
    /// Launches a fresh game; called once per life and per shrinking trial.
    std::function<std::unique_ptr<MonkeyWorld>()> makeWorld;
    /// Where the play script of a failure goes; empty: monkey-SEED.play.
    std::string scriptPath;
    /// Input left off by a scene that was replaced meanwhile is reported
    /// and switched back on instead of failing the run (a known fault).
    bool knownFaults = false;
    /// Percent of the events that put several inputs into one frame.
    int sameFramePercent = 10;
    /// Shrinking stops after this many trial runs.
    int shrinkTrials = 300;
    /// Progress and summary lines go here (stdout when empty).
    std::function<void(const std::string&)> print;
};

/// Runs the monkey in a child process (a crash is caught and shrunk like
/// any other failure). Returns the exit status: 0 no failure, 1 a failure
/// (its script written), 2 bad options.
int runMonkey(const MonkeyOptions& options);

/// In-process parts, for tests.
namespace monkey {

/// UnseenQuit: the game ended through a quit popup that had not been up
/// before the frame (a tap answered a popup that was never drawn).
enum class Failure { None, InputOff, WayBack, UnseenQuit };

struct Result {
    Failure failure = Failure::None;
    long failedEvent = -1;  // index of the event it showed at; -1 after the events
    std::string message;
    std::string script;  // every command run, in play-script lines
    std::string trace;   // the last life's trace ("kind text" lines) since it was last cleared
    long events = 0;
    long eventsInStart = 0;  // events begun in the start class
    long knownFaults = 0;
    long lives = 1;
    long sameFrameEvents = 0;  // events that put several inputs into one frame
};

/// Generates and runs options.events events in this process, then checks
/// the way back; no shrinking, no child process.
Result play(const MonkeyOptions& options);

}  // namespace monkey
