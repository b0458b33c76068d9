// The stove a pan stands on and the lighter that lights it: the stove, its
// fire (hidden until lit, flickering), and the lighter's flame tip, an
// invisible probe 200 left of and 60 above the finger. Frying, the samosa
// filling and the bhel puri boiling light their stoves with it.
#pragma once

#include "engine/Geometry.h"
#include "shared/Sounds.h"

class ViewFrame;
namespace engine {
class Sprite;
}

class Burner {
public:
    /// Where the fire burns, design space.
    static constexpr engine::Vec2 kFire{209, 293};

    /// The stove and its fire, in that order.
    void addStove(ViewFrame& frame);
    /// The flame tip, below the background where the scene never shows it.
    void addFlameTip(ViewFrame& frame);
    /// The tip goes with the finger.
    void moveTip(engine::Vec2 finger) const;
    /// The tip's box meets the fire's (the fire's box is there while hidden).
    bool tipOnFire() const;
    /// The fire shows half a second after the flame touched it; with a
    /// sound, the sound loops from now on for as long as the stove stands.
    void light(const char* sound = nullptr);

    engine::Sprite* fire() const { return m_fire; }
    engine::Sprite* flameTip() const { return m_tip; }

private:
    engine::Sprite* m_fire = nullptr;
    engine::Sprite* m_tip = nullptr;
    SoundLoop m_flame;
};
