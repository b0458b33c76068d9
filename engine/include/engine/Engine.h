// The engine's context: one per process (tests make a fresh one each), set
// up by main() or a test with a backend's platform. Game code reaches it
// through Engine::get().
//
// One frame (step): 1 deliver queued input; 2 fire due timers (per-frame
// updates, then run-once timers); 3 advance actions; 4 advance particle
// systems and the running fade; 5 apply pending removals and the pending
// scene change. Drawing is the backend's call (render()).
#pragma once

#include "engine/Audio.h"
#include "engine/Events.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "engine/Texture.h"
#include "engine/Trace.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Platform;

class Engine {
public:
    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; asserts that one exists.
    static Engine& get();
    static Engine* current();

    Platform& platform() { return m_platform; }
    SceneManager& scenes() { return m_scenes; }
    EventDispatcher& input() { return m_input; }
    Scheduler& scheduler() { return m_scheduler; }
    TextureCache& textures() { return m_textures; }
    Audio& audio() { return m_audio; }
    Settings& settings();
    Random& random() { return m_random; }
    Trace& trace() { return m_trace; }

    /// Where asset files are looked up by plain file name.
    void setAssetRoot(const std::string& root) { m_textures.setAssetRoot(root); }
    std::string assetPath(const std::string& file) const { return m_textures.pathOf(file); }

    void setHost(std::unique_ptr<HostBridge> host) { m_host = std::move(host); }
    HostBridge* hostBridge() { return m_host.get(); }
    /// Records a "host" trace event and calls the host bridge (if any).
    void callHost(const std::string& method);
    /// Records a "url" trace event and asks the platform to open it.
    void openUrl(const std::string& url);

    /// One frame of dt seconds (steps 1 to 5).
    void step(double dt);
    /// Draws the running scene (step 6) with the platform's renderer.
    void render();
    /// Draws into another renderer (benchmarks, shots).
    void renderTo(Renderer& renderer);

    /// Number of the frame being stepped (or the last one stepped).
    std::uint64_t frame() const { return m_frame; }
    /// Game time in seconds: the sum of the stepped dt.
    double time() const { return m_time; }
    /// True while step() runs: removals and scene changes are deferred.
    bool inFrame() const { return m_inFrame; }

private:
    Platform& m_platform;
    Scheduler m_scheduler;
    EventDispatcher m_input;
    TextureCache m_textures;
    Audio m_audio;
    Settings m_settings;
    bool m_settingsOpened = false;
    Random m_random;
    Trace m_trace;
    SceneManager m_scenes;
    std::unique_ptr<HostBridge> m_host;
    std::uint64_t m_frame = 0;
    double m_time = 0;
    bool m_inFrame = false;
    Engine* m_previous = nullptr;
};

}  // namespace engine
