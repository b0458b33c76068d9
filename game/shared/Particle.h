// The celebration layer: a burst of fruit with a cheerful sound when a
// cooking step succeeds, usually after a delay.
#pragma once

#include "engine/Layer.h"
#include "shared/Layout.h"
#include "shared/Screen.h"

#include <functional>
#include <memory>

class Particle : public engine::Layer, public LayoutFactors {
public:
    /// A second, smaller system beside the burst, true to the step it
    /// rewards; it runs a quarter of a second and leaves when done.
    enum class Accent { None, Sparks, Leaves, Sev, Splash, Puff };
    static const char* accentFile(Accent accent);

    static std::unique_ptr<Particle> create();

    /// One burst at point after delay seconds. While a burst is pending a
    /// new request only moves it: the first delay stands and the burst fires
    /// at the latest point. flag is always false (the fruit burst).
    void showParticle(engine::Vec2 point, bool flag, float delay);
    void eventCompleteParticle();
    /// The accent of the pending (or next) burst; the latest request's wins.
    void setAccent(Accent accent) { m_accent = accent; }
    /// Called with the point as each burst fires (the frame bounces the
    /// result there); it answers the result's radius (0: none known), which
    /// the ring flash starts from.
    void onBurst(std::function<float(engine::Vec2)> fn) { m_onBurst = std::move(fn); }

    /// Every burst's ring flash and glints round the result: the flash
    /// widens and fades in kFlashSeconds, the glints twinkle out after it.
    static constexpr float kFlashSeconds = 0.24f;
    static constexpr float kFlourishSeconds = 0.75f;  // both gone by then
    static constexpr const char* kFlourishName = "burstFlourish";

private:
    Particle() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();

    engine::Vec2 m_burstPoint;
    Accent m_accent = Accent::None;
    std::function<float(engine::Vec2)> m_onBurst;
};
