/*
 * Plays each hint as one action sequence on one of two sprites: wait, place the picture, then
 * repeat the motion. The hand's three hints share a sprite, so each hides the previous one first;
 * otherwise two motions would pull at it together.
 */
#include "shared/Hint.h"

#include "engine/Actions.h"

using namespace engine;

std::unique_ptr<Hint> Hint::create() {
    return buildLayer<Hint>();
}

bool Hint::init() {
    computeLayoutFactors();
    // Hint sizes are given for factors of 1 whatever the screen.
    POSX = POSY = POSAVG = 1.0f;
    m_ring = addSprite(*this, "RoundHint.png", parked(), 0, 0.4f * POSAVG, 0.4f * POSAVG);
    m_hand = addSprite(*this, "HandHint.png", parked(), 0, POSX, POSY);
    setTouchEnabled(true);
    return true;
}

void Hint::OneWayHint(float d, Vec2 from, Vec2 to) {
    HideHandHint();
    // The hand stays parked through the delay, and the zero-second move makes the jump back.
    m_hand->runAction(
        sequence(delay(d), place(from), repeat(sequence(moveTo(2, to), moveTo(0, from)), kRepeats)));
}

void Hint::TwoWayHint(float d, Vec2 from, Vec2 to) {
    HideHandHint();
    m_hand->runAction(
        sequence(delay(d), place(from), repeat(sequence(moveTo(2, to), moveTo(2, from)), kRepeats)));
}

void Hint::pressHint(float d, Vec2 point) {
    HideHandHint();
    m_hand->runAction(sequence(
        delay(d), place(point),
        repeat(sequence(scaleTo(0.5, 0.9f * POSX, 0.9f * POSY), scaleTo(0.5, POSX, POSY)), kRepeats)));
}

void Hint::HideHandHint() {
    // Stop before parking, or a running motion would carry the hand back into view.
    m_hand->stopAllActions();
    m_hand->setPosition(parked());
}

void Hint::ShowRoundHint(float d, Vec2 point) {
    // One pulse takes 0.6 s, from 0.4 up to 0.5 and back.
    m_ring->runAction(
        sequence(delay(d), place(point),
                 repeat(sequence(scaleTo(0.3, 0.5f * POSAVG), scaleTo(0.3, 0.4f * POSAVG)), kRepeats)));
}

void Hint::HideRoundHint() {
    m_ring->stopAllActions();
    m_ring->setPosition(parked());
}
