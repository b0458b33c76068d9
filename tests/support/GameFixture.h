// The game on the headless platform: a fresh engine with the real assets,
// the game state reset, and helpers to touch, press keys and step frames.
#pragma once

#include "app/GameState.h"
#include "app/SceneRouter.h"
#include "backends/headless/HeadlessPlatform.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/HostBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// Within half a point of expected, for positions reached by actions.
inline ::testing::AssertionResult near(engine::Vec2 actual, engine::Vec2 expected) {
    if (std::abs(actual.x - expected.x) < 0.5f && std::abs(actual.y - expected.y) < 0.5f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "at (" << actual.x << ", " << actual.y << "), expected ("
                                         << expected.x << ", " << expected.y << ")";
}

/// The file name of the picture a sprite shows.
inline std::string picture(const engine::Sprite* s) {
    return s->getTexture() ? s->getTexture()->name() : std::string();
}

/// The first child of parent showing the picture file (nullptr when none).
inline const engine::Sprite* childShowing(const engine::Node& parent, const std::string& file) {
    for (const auto& c : parent.getChildren()) {
        const auto* s = dynamic_cast<const engine::Sprite*>(c.get());
        if (s && picture(s) == file) {
            return s;
        }
    }
    return nullptr;
}

struct GameFixture {
    GameFixture() : engine(platform) {
        engine.setAssetRoot(QCHEF_ASSET_DIR);
        engine.setHost(std::make_unique<HeadlessHostBridge>());
        engine.scenes().setDesignResolution(1024, 768);
        resetGameState();
        SceneRouter::installNavigation();
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    ~GameFixture() {
        engine::setLogSink({});
        // With QCHEF_RECORD=1 the scene changes follow the inputs' record.
        if (std::getenv("QCHEF_RECORD")) {
            for (const auto& e : engine.trace().events()) {
                if (e.kind == "scene") {
                    std::fprintf(stderr, "SCENE %.0f %s\n", e.time * 60.0, e.text.c_str());
                }
            }
            if (engine::Scene* next = engine.scenes().incomingScene()) {
                std::fprintf(stderr, "FADING %llu %.4f %s\n", static_cast<unsigned long long>(engine.frame()),
                             engine.scenes().fadeProgress(), next->getName().c_str());
            }
        }
    }

    /// Runs scene at once (no fade) and steps one frame so it is in charge.
    void show(std::unique_ptr<engine::Scene> scene) {
        if (!engine.scenes().runningScene()) {
            engine.scenes().runWithScene(std::move(scene));
        } else {
            engine.scenes().replaceScene(std::move(scene));
            frames(1);
        }
    }
    template <class T>
    T* layer() const {
        engine::Scene* s = engine.scenes().runningScene();
        if (!s || s->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<T*>(s->getChildren().front().get());
    }
    std::string sceneName() const {
        engine::Scene* s = engine.scenes().runningScene();
        return s ? s->getName() : std::string();
    }

    void frames(int n) { backends::HeadlessPlatform::stepFrames(engine, n); }
    /// Game time in seconds.
    double now() const { return engine.time(); }
    /// Steps frames until `s` seconds of game time have passed since `from`.
    void until(double from, double s) {
        while (engine.time() < from + s - 1e-6) {
            frames(1);
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::ceil(s * 60.0 - 1e-6))); }
    void down(engine::Vec2 p) { input(engine::TouchPhase::Began, p); }
    void move(engine::Vec2 p) { input(engine::TouchPhase::Moved, p); }
    void up(engine::Vec2 p) { input(engine::TouchPhase::Ended, p); }
    void tap(engine::Vec2 p) {
        down(p);
        up(p);
    }
    /// down, one move per frame for `secs`, up: as the play scripts drag.
    void drag(engine::Vec2 from, engine::Vec2 to, double secs = 0.5) {
        down(from);
        const int n = std::max(1, static_cast<int>(std::ceil(secs * 60.0 - 1e-6)));
        for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        up(to);
    }
    void key(engine::KeyCode k = engine::KeyCode::Back) {
        engine.input().queueKey(k);
        frames(1);
    }
    /// How often the trace holds kind + text.
    int traced(const std::string& kind, const std::string& text) const {
        int n = 0;
        for (const auto& e : engine.trace().events()) {
            n += e.kind == kind && e.text == text;
        }
        return n;
    }
    /// When the trace holds kind + text, oldest first.
    std::vector<double> tracedTimes(const std::string& kind, const std::string& text) const {
        std::vector<double> at;
        for (const auto& e : engine.trace().events()) {
            if (e.kind == kind && e.text == text) {
                at.push_back(e.time);
            }
        }
        return at;
    }
    bool logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    backends::HeadlessPlatform platform;
    mutable engine::Engine engine;
    std::vector<std::string> logs;

private:
    void input(engine::TouchPhase phase, engine::Vec2 p) {
        // QCHEF_RECORD=1 prints every input with its frame; tools/rec2play.py
        // turns such a record into a play script.
        if (std::getenv("QCHEF_RECORD")) {
            std::fprintf(stderr, "REC %llu %d %.3f %.3f\n", static_cast<unsigned long long>(engine.frame()),
                         static_cast<int>(phase), p.x, p.y);
        }
        engine.input().queueTouch(phase, 0, p);
        frames(1);
    }
};

}  // namespace testing_support
