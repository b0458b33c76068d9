// The main loop shared by every backend.
#include "engine/MainLoop.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {
namespace {

// Turns elapsed time into whole engine steps of a fixed interval and carries the remainder over to
// the next call. The interval is held at 0.001 s or more, so dividing by it is always possible.
// The loop ends for good when the callback run before each step returns false, or when the scenes
// have ended.
double intervalOf(Engine& engine) {
    return std::max(engine.scenes().getAnimationInterval(), 1e-3);
}

}  // namespace

MainLoop::MainLoop(Engine& engine, BeforeStep beforeStep)
    : m_engine(engine), m_beforeStep(std::move(beforeStep)) {}

bool MainLoop::running() const {
    return !m_stopped && !m_engine.scenes().hasEnded();
}

bool MainLoop::stepFrame(double dt) {
    if (m_beforeStep && !m_beforeStep(m_engine)) {
        m_stopped = true;
        return false;
    }
    m_engine.step(dt);
    return running();
}

int MainLoop::stepOne() {
    if (!running()) {
        return 0;
    }
    stepFrame(intervalOf(m_engine));
    return 1;
}

int MainLoop::advance(double elapsedSeconds) {
    SceneManager& scenes = m_engine.scenes();
    if (!running()) {
        return 0;
    }
    if (!scenes.isAnimating()) {
        // Time spent paused is dropped, so resuming does not trigger a burst of steps.
        m_pending = 0;
        return 0;
    }
    const double interval = intervalOf(m_engine);
    m_pending += std::max(elapsedSeconds, 0.0);
    int due = static_cast<int>(m_pending / interval);
    if (due > kMaxCatchUpSteps) {
        due = kMaxCatchUpSteps;
        m_pending = 0;
    } else {
        // With an interval of 0.02 and 0.05 pending, 2 steps are due and 0.01 is kept.
        m_pending -= due * interval;
    }
    int stepped = 0;
    while (stepped < due) {
        ++stepped;
        if (!stepFrame(interval) || !scenes.isAnimating()) {
            break;
        }
    }
    return stepped;
}

double MainLoop::secondsUntilDue() const {
    return std::max(intervalOf(m_engine) - m_pending, 0.0);
}

}  // namespace engine
