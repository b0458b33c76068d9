/*
 * Lighting is an overlap test between two boxes: the caller moves the tip with the finger, asks
 * tipOnFire, then calls light. addStove and addFlameTip must both have run before that, because
 * the other methods use their sprites unchecked.
 */
#include "shared/stations/Burner.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

using namespace engine;

namespace {
constexpr Vec2 kStove{161, 265};
constexpr Vec2 kTipHome{211, 331};        // design space, until the lighter is taken
constexpr Vec2 kTipFromFinger{-200, 60};  // screen units
}  // namespace

void Burner::addStove(ViewFrame& frame) {
    frame.prop("Common_Stove.png", kStove);
    m_fire = frame.prop("Common_Fire_1.png", kFire);
    m_fire->setVisible(false);
    // The flicker already runs while hidden, so light only has to show the sprite.
    m_fire->runAction(repeatForever(animate({"Common_Fire_1.png", "Common_Fire_2.png"}, 0.2)));
}

void Burner::addFlameTip(ViewFrame& frame) {
    m_tip = frame.prop("dummy.png", kTipHome, -3);
}

void Burner::moveTip(Vec2 finger) const {
    m_tip->setPosition(finger + kTipFromFinger);
}

bool Burner::tipOnFire() const {
    return m_tip->getBoundingBox().intersectsRect(m_fire->getBoundingBox());
}

void Burner::light(const char* sound) {
    if (sound) {
        m_flame.start(sound);
    }
    m_fire->runAction(sequence(delay(0.5), show()));
}
