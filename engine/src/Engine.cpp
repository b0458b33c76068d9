// The engine's context and its frame.
#include "engine/Engine.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <cassert>

namespace engine {
namespace {
// Ties platform, textures, input, scheduler, scenes, sound and settings into one context and
// advances it frame by frame. step() moves the clock, delivers input, fires timers and steps the
// scenes, with their safe point last; render() draws separately. The newest Engine is the current
// one, and its destructor puts the previous one back, so engines must be destroyed in reverse
// order of creation.
Engine* g_current = nullptr;
}

Engine::Engine(Platform& platform)
    : m_platform(platform), m_textures(platform), m_audio(*this), m_settings(*this), m_scenes(*this) {
    m_previous = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Scenes first, while the scheduler and dispatcher they unhook from live.
    m_scenes.destroyAll();
    m_textures.clear();
    g_current = m_previous;
}

Engine& Engine::get() {
    assert(g_current && "no engine: create an engine::Engine with a platform before building nodes");
    return *g_current;
}

Engine* Engine::current() {
    return g_current;
}

Settings& Engine::settings() {
    // Settings open on first use. The flag is set first, so a call that comes back here from
    // openIn() does not open them twice.
    if (!m_settingsOpened) {
        m_settingsOpened = true;
        m_settings.openIn(m_platform.dataDir());
    }
    return m_settings;
}

void Engine::callHost(const std::string& method) {
    // Traced even when no host is set, so runs without one still show the call.
    m_trace.record(m_time, "host", method);
    if (m_host) {
        m_host->callStaticVoid(method);
    }
}

void Engine::openUrl(const std::string& url) {
    m_trace.record(m_time, "url", url);
    if (!m_platform.openUrl(url)) {
        log("could not open \"%s\"", url.c_str());
    }
}

void Engine::step(double dt) {
    m_inFrame = true;
    ++m_frame;
    m_time += dt;
    m_textures.setFrame(m_frame);
    m_input.dispatchQueued(m_scenes.runningScene(), [this] { return m_scenes.isChangingScene(); });
    m_scheduler.fire(dt, m_frame);
    m_scenes.stepScenes(dt, m_frame);
    m_scenes.stepSimulations(dt);
    m_scenes.applySafePoint();
    m_inFrame = false;
}

void Engine::render() {
    renderTo(m_platform.renderer());
}

void Engine::renderTo(Renderer& renderer) {
    renderer.beginFrame();
    m_scenes.draw(renderer);
    renderer.endFrame();
}

}  // namespace engine
