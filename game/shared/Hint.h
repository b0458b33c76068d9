// The hand hint overlay: a pointing hand that shows what to do and a pulsing
// ring that marks a spot. A picture not in use is parked far off screen.
#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/Screen.h"

#include <memory>

class Hint : public engine::Layer, public LayoutFactors {
public:
    /// Repeats of a hint motion: in practice until the hint is hidden.
    static constexpr int kRepeats = 1000000;

    static std::unique_ptr<Hint> create();

    // Points are in the view's coordinates; the first argument is a delay in
    // seconds before the hint starts.
    /// The hand slides from `from` to `to` in 2 s and jumps back.
    void OneWayHint(float delay, engine::Vec2 from, engine::Vec2 to);
    /// The hand slides back and forth between `from` and `to`, 2 s each way.
    void TwoWayHint(float delay, engine::Vec2 from, engine::Vec2 to);
    /// A tapping hand at point.
    void pressHint(float delay, engine::Vec2 point);
    void HideHandHint();
    /// A pulsing ring at point; a running ring is not stopped first.
    void ShowRoundHint(float delay, engine::Vec2 point);
    void HideRoundHint();

    engine::Sprite* hand() const { return m_hand; }
    engine::Sprite* ring() const { return m_ring; }
    engine::Vec2 parked() const { return {100000 * POSX, 100000 * POSY}; }

private:
    Hint() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();

    engine::Sprite* m_ring = nullptr;
    engine::Sprite* m_hand = nullptr;
};
