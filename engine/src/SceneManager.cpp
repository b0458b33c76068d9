// Running scene, replacement now or through a fade, and drawing.
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include "NodeInternals.h"
#include "TimeEpsilon.h"

#include <algorithm>

namespace engine {

// Owns up to three scenes: the running one, the one a fade brings in and one waiting for its turn.
// A replacement is only stored when asked for and takes effect in applySafePoint, so code inside
// the running scene can request a change without being destroyed while it runs. During a fade both
// scenes are stepped, stepSimulations advances the fade clock and draw turns that clock into a
// black veil. applySafePoint ends the fade by moving the incoming scene into the running place.
SceneManager::~SceneManager() {
    destroyAll();
}

// Unlike destroyScene, this leaves the picture cache as it is.
void SceneManager::destroyAll() {
    m_pending.reset();
    m_incoming.reset();
    m_running.reset();
    m_fade = false;
    m_hasPending = false;
}

void SceneManager::runWithScene(std::unique_ptr<Scene> scene) {
    // With a scene already running this is an ordinary replacement and waits for applySafePoint.
    if (m_running) {
        replaceScene(std::move(scene));
        return;
    }
    if (!scene) {
        log("runWithScene: no scene (its factory failed)");
        return;
    }
    m_running = std::move(scene);
    m_engine.trace().record(m_engine.time(), "scene", m_running->getName());
    // The first scene shows before any frame: its pictures decode now, so
    // the first frame only draws them.
    m_engine.textures().decodeAhead();
    // decodeAhead queues the pictures handed out in the current frame, so the wait covers the
    // scene's pictures if it was built in this frame.
    m_engine.textures().waitForWorker();
}

void SceneManager::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        log("replaceScene: no scene (its factory failed); keeping the running scene");
        return;
    }
    // One change at a time. The refused scene is destroyed on return, since the argument owns it.
    if (m_fade || m_hasPending) {
        log("replaceScene to %s ignored: a scene change is already under way", scene->getName().c_str());
        return;
    }
    m_pending = std::move(scene);
    // A negative value means no fade at all, as opposed to a fade of zero seconds.
    m_pendingFade = -1;
    m_hasPending = true;
}

void SceneManager::replaceSceneWithFade(float seconds, std::unique_ptr<Scene> scene) {
    if (!scene) {
        log("replaceSceneWithFade: no scene (its factory failed); keeping the running scene");
        return;
    }
    if (m_fade || m_hasPending) {
        log("fade to %s ignored: a scene change is already under way", scene->getName().c_str());
        return;
    }
    m_pending = std::move(scene);
    // Negative times become 0 so that they are not taken for the no-fade mark. A fade of 0 still
    // passes through m_incoming and ends at the next applySafePoint after the one that starts it.
    m_pendingFade = std::max(0.0f, seconds);
    m_hasPending = true;
    // The scene was built in this frame: its pictures decode during the fade.
    m_engine.textures().decodeAhead();
}

// Until a design resolution is set, this is the current screen size.
Size SceneManager::getWinSize() const {
    return m_designSet ? m_design : getFrameSize();
}

Size SceneManager::getFrameSize() const {
    return m_engine.platform().screenSize();
}

void SceneManager::setDesignResolution(float width, float height) {
    m_design = {width, height};
    m_designSet = true;
}

void SceneManager::end() {
    m_ended = true;
}

void SceneManager::stepScenes(double dt, std::uint64_t frame) {
    if (m_running) {
        NodeInternals::stepActions(*m_running, dt, frame);
    }
    // The incoming scene steps as well, so its actions are already running while it fades in.
    if (m_fade && m_incoming) {
        NodeInternals::stepActions(*m_incoming, dt, frame);
    }
}

void SceneManager::stepSimulations(double dt) {
    if (m_running) {
        NodeInternals::stepSimulation(*m_running, dt);
    }
    if (m_fade && m_incoming) {
        NodeInternals::stepSimulation(*m_incoming, dt);
    }
    if (m_fade) {
        m_fadeElapsed += dt;
    }
}

void SceneManager::destroyScene(std::unique_ptr<Scene>& scene) {
    if (!scene) {
        return;
    }
    // The scene must go first: releaseUnused keeps a picture as long as something besides the
    // cache holds it.
    scene.reset();
    // Pictures only the old scene used go with it.
    m_engine.textures().releaseUnused();
}

void SceneManager::applySafePoint() {
    if (m_running) {
        NodeInternals::applyPendingRemovals(*m_running);
    }
    if (m_incoming) {
        NodeInternals::applyPendingRemovals(*m_incoming);
    }
    if (m_fade && m_fadeElapsed + kTimeEpsilon >= m_fadeDuration) {
        destroyScene(m_running);
        m_running = std::move(m_incoming);
        m_fade = false;
        takeOver();
    }
    if (m_hasPending) {
        m_hasPending = false;
        if (m_pendingFade < 0 || !m_running) {
            destroyScene(m_running);
            m_running = std::move(m_pending);
            takeOver();
        } else {
            m_incoming = std::move(m_pending);
            m_fade = true;
            m_fadeDuration = m_pendingFade;
            // The fade's time counts from the next frame (its fourth
            // step), like everything started in this one.
            m_fadeElapsed = 0;
        }
    }
}

void SceneManager::takeOver() {
    m_engine.trace().record(m_engine.time(), "scene", m_running->getName());
    // The new scene starts with input on: input switched off by the scene
    // it replaced, after the new one was built, went off for that scene,
    // whose timers that would switch it on again are gone with it.
    m_engine.input().setEnabled(true);
}

double SceneManager::fadeProgress() const {
    if (!m_fade) {
        return 0;
    }
    // A zero duration counts as complete, which avoids dividing by zero and shows the new scene in
    // full.
    return m_fadeDuration <= 0 ? 1.0 : std::min(1.0, m_fadeElapsed / m_fadeDuration);
}

void SceneManager::draw(Renderer& renderer) {
    const Size design = getWinSize();
    if (!m_fade) {
        if (m_running) {
            NodeInternals::visit(*m_running, renderer, Affine::identity());
        }
        return;
    }
    // Old scene darkening to black over the first half, new one brightening.
    const double p = fadeProgress();
    Scene* shown = p < 0.5 ? m_running.get() : m_incoming.get();
    // The veil is fully black where the scenes swap, which hides the cut: progress 0.25 gives 0.5,
    // 0.5 gives 1 and 0.75 gives 0.5 again.
    const double veil = p < 0.5 ? p * 2.0 : (1.0 - p) * 2.0;
    if (shown) {
        NodeInternals::visit(*shown, renderer, Affine::identity());
    }
    // Rounds to the nearest step, so a veil of 0.5 becomes 128. A full veil reaches 255.5 before
    // the clamp brings it back to 255.
    const auto alpha = static_cast<std::uint8_t>(std::clamp(veil * 255.0 + 0.5, 0.0, 255.0));
    renderer.fillRect(Rect(0, 0, design.width, design.height), Color4B{0, 0, 0, alpha});
}

}  // namespace engine
