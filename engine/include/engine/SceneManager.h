// Runs one scene at a time; replaces it now or with a fade through black.
//
// During a fade both scenes run; the screen shows the old scene darkening,
// then the new one brightening. Input is off during a fade. When it ends the
// old scene is destroyed and the new one takes over with input switched on.
// A change requested while a fade runs is ignored and logged: one fade at a
// time.
#pragma once

#include "engine/Geometry.h"
#include "engine/Scene.h"

#include <memory>
#include <string>

namespace engine {

class Engine;
class Renderer;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : m_engine(engine) {}
    ~SceneManager();

    void runWithScene(std::unique_ptr<Scene> scene);
    /// Applied at the frame's safe point. Nothing (a failed factory) keeps
    /// the running scene.
    void replaceScene(std::unique_ptr<Scene> scene);
    void replaceSceneWithFade(float seconds, std::unique_ptr<Scene> scene);

    /// While a fade runs, the outgoing scene.
    Scene* runningScene() const { return m_running.get(); }
    /// The incoming scene of a running fade, else nullptr.
    Scene* incomingScene() const { return m_fade ? m_incoming.get() : nullptr; }
    bool isFading() const { return m_fade; }
    /// A change was asked for and has not finished: a fade runs or a
    /// replacement waits for the frame's safe point.
    bool isChangingScene() const { return m_fade || m_hasPending; }

    /// Design size once set (the stretch policy makes it what every screen
    /// reads); before that, the screen size.
    Size getWinSize() const;
    Size getFrameSize() const;
    void setDesignResolution(float width, float height);

    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    void setDisplayStats(bool on) { m_stats = on; }
    bool isDisplayStats() const { return m_stats; }
    /// Ends the application at the frame's safe point.
    void end();
    bool hasEnded() const { return m_ended; }

    /// Fade progress 0..1 (for tests).
    double fadeProgress() const;

private:
    // The engine's frame and shutdown.
    friend class Engine;
    /// Destroys every scene (the engine's shutdown).
    void destroyAll();
    void stepScenes(double dt, std::uint64_t frame);
    void stepSimulations(double dt);
    void applySafePoint();
    void draw(Renderer& renderer);

    void destroyScene(std::unique_ptr<Scene>& scene);
    /// m_running has just become the scene in charge.
    void takeOver();

    Engine& m_engine;
    std::unique_ptr<Scene> m_running;
    std::unique_ptr<Scene> m_incoming;  // during a fade
    std::unique_ptr<Scene> m_pending;   // requested change, applied at the safe point
    float m_pendingFade = -1;           // < 0: replace at once
    bool m_hasPending = false;
    bool m_fade = false;
    double m_fadeDuration = 0;
    double m_fadeElapsed = 0;
    bool m_animating = true;
    double m_interval = 1.0 / 60.0;
    bool m_stats = true;
    bool m_ended = false;
    bool m_designSet = false;
    Size m_design;
};

}  // namespace engine
