/*
 * Wraps the engine's shared services and sprite set-up in single calls, so screens need not reach
 * for the engine themselves.
 */
#include "shared/Screen.h"

#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

engine::Sprite* addSprite(engine::Node& parent, const std::string& file, engine::Vec2 pos, int z, float sx,
                          float sy) {
    // The parent owns the sprite; the returned pointer is good just as long as the sprite lives.
    auto* sprite = parent.addChild(engine::Sprite::create(file), z);
    sprite->setPosition(pos);
    sprite->setScale(sx, sy);
    return sprite;
}

std::string numberedPicture(const std::string& stem, int n) {
    return stem + std::to_string(n) + ".png";
}

void storeSetting(const std::string& key, bool value) {
    engine::Settings& settings = engine::Engine::get().settings();
    settings.setBool(key, value);
    (void)settings.flush();  // a failed write is logged by the store, once
}

void playSound(const std::string& file) {
    engine::Engine::get().audio().playEffect(file);
}

void setTouchEnabled(bool on) {
    engine::Engine::get().input().setEnabled(on);
}

// Both scales are absolute, so a button resting at another size must pass its own up value.
engine::ActionPtr pressAction(float down, float up) {
    return engine::sequence(engine::scaleTo(0.3, down), engine::scaleTo(0.3, up));
}
