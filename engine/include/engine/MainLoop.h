// The engine's main loop, one call per frame: the window, the headless
// runner and the browser page all drive the engine through it and differ
// only in where time comes from and whether they draw.
//
// advance() follows real time: it steps every whole animation interval that
// has passed (a long stall is dropped, not replayed) and nothing while the
// scene manager is not animating (the game is in the background). stepOne()
// steps one interval at once, whatever the clock says (headless runs and
// the page's fast mode).
#pragma once

#include <functional>

namespace engine {

class Engine;

class MainLoop {
public:
    /// Called before each step; false ends the loop (a finished play script).
    using BeforeStep = std::function<bool(Engine&)>;
    /// A stall longer than this many frames is dropped, not replayed.
    static constexpr int kMaxCatchUpSteps = 4;

    explicit MainLoop(Engine& engine, BeforeStep beforeStep = {});

    /// Adds elapsed seconds of real time and steps the frames now due.
    /// Returns the number of frames stepped (0 when none was due).
    int advance(double elapsedSeconds);
    /// Steps one frame of the animation interval. Returns 1, or 0 when the
    /// loop has stopped.
    int stepOne();

    /// Ends the loop (the window was closed).
    void stop() { m_stopped = true; }
    /// False once the game ended, beforeStep asked to stop or stop() ran.
    bool running() const;
    /// Real time until the next frame is due (0 when one is due now).
    double secondsUntilDue() const;

private:
    bool stepFrame(double dt);

    Engine& m_engine;
    BeforeStep m_beforeStep;
    double m_pending = 0;  // real time not yet stepped
    bool m_stopped = false;
};

}  // namespace engine
