// The small helpers every screen and view shares: sprites, sounds, settings,
// input, the press animation, numbered pictures and the factories of layers
// and scenes.
#pragma once

#include "app/GameState.h"
#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"

#include <memory>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// Adds a sprite of file to parent at pos (layer coordinates), z-order z,
/// scale (sx, sy); returns the observing pointer.
engine::Sprite* addSprite(engine::Node& parent, const std::string& file, engine::Vec2 pos, int z = 0,
                          float sx = 1, float sy = 1);

/// The picture of a numbered series: stem + n + ".png" ("Common_Fire_" and
/// 2 give "Common_Fire_2.png").
std::string numberedPicture(const std::string& stem, int n);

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
