// The celebration layer: a burst of fruit with a cheerful sound when a
// cooking step succeeds, usually after a delay.
#pragma once

#include "engine/Layer.h"
#include "shared/Layout.h"
#include "shared/Screen.h"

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

private:
    Particle() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();

    engine::Vec2 m_burstPoint;
    Accent m_accent = Accent::None;
};
