// Layout factors and the small helpers every screen shares.
#pragma once

#include "app/GameState.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>

/// A design point with an offset in screen units added after scaling.
struct OffsetPoint {
    engine::Vec2 design;
    engine::Vec2 offset;
};

/// The layout factors of a layer, computed from the window size when it is
/// built: a design point (x, y) stands at (x * POSX, y * POSY). With the
/// stretch policy all three are 1.
struct LayoutFactors {
    float POSX = 1;
    float POSY = 1;
    float POSAVG = 1;

    void computeLayoutFactors() {
        const engine::Size win = engine::Engine::get().scenes().getWinSize();
        POSX = win.width / 1024.0f;
        POSY = win.height / 768.0f;
        POSAVG = (POSX + POSY) / 2.0f;
    }
    /// Design point to layer coordinates.
    engine::Vec2 at(float x, float y) const { return {x * POSX, y * POSY}; }
    engine::Vec2 at(engine::Vec2 p) const { return at(p.x, p.y); }
    engine::Vec2 at(const OffsetPoint& p) const { return at(p.design) + p.offset; }
    /// A rectangle whose corner is a design point and whose size is in
    /// screen units.
    engine::Rect rectAt(const engine::Rect& r) const {
        return {r.origin.x * POSX, r.origin.y * POSY, r.size.width, r.size.height};
    }
};

/// Adds a sprite of file to parent at pos (layer coordinates), z-order z,
/// scale (sx, sy); returns the observing pointer.
engine::Sprite* addSprite(engine::Node& parent, const std::string& file, engine::Vec2 pos, int z = 0,
                          float sx = 1, float sy = 1);

/// Stores a bool under key and flushes the store (each game write does).
void storeSetting(const std::string& key, bool value);

/// Plays a sound effect once.
void playSound(const std::string& file);

/// Enables or disables the application's event dispatcher.
void setTouchEnabled(bool on);

/// The buttons' press animation: scale-to `down` in 0.3 s, back to `up` in 0.3 s.
engine::ActionPtr pressAction(float down = 0.8f, float up = 1.0f);

/// The factory of every screen, overlay and view: allocates T, builds it
/// with its init(), and gives nothing when the build fails. T befriends it.
template <class T>
std::unique_ptr<T> buildLayer() {
    std::unique_ptr<T> layer(new T);
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

/// A new scene named after its main layer's class (T::kName), holding a new T.
/// Building a screen or view clears the overlay flags of the scene it
/// replaces and switches input on: no screen inherits input that the one
/// before it switched off (the timer that would switch it on goes with that
/// scene). Nothing when the layer failed to build.
template <class T>
std::unique_ptr<engine::Scene> sceneWith() {
    clearOverlayFlags();
    setTouchEnabled(true);
    auto layer = T::create();
    if (!layer) {
        return nullptr;
    }
    auto scene = engine::Scene::create(T::kName);
    scene->addChild(std::move(layer));
    return scene;
}
