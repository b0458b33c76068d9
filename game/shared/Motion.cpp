#include "shared/Motion.h"

#include <algorithm>
#include <cmath>

namespace motion {
namespace {
constexpr float kPi = 3.14159265f;

float progress(float t, float seconds) {
    return std::clamp(t / seconds, 0.0f, 1.0f);
}
}  // namespace

void popUp(engine::Node& node) {
    node.setFlourish(
        [](float t) {
            const float u = progress(t, kPopSeconds);
            const float grow = 0.12f * std::sin(kPi * u);
            const float squash = 0.08f * std::sin(2 * kPi * u);  // wide first, then tall
            engine::Pose p;
            p.scaleX = 1 + grow + squash;
            p.scaleY = 1 + grow - squash;
            p.offset = {0, 6 * std::sin(kPi * u)};
            return p;
        },
        kPopSeconds);
}

void land(engine::Node& node) {
    node.setFlourish(
        [](float t) {
            const float u = progress(t, kLandSeconds);
            const float fade = (1 - u) * (1 - u);
            const float squash = 0.12f * std::sin(3 * kPi * u) * fade;  // flat on landing, then tall
            engine::Pose p;
            p.scaleX = 1 + squash;
            p.scaleY = 1 - squash;
            p.offset = {0, 10 * std::max(0.0f, -std::sin(3 * kPi * u)) * fade};
            return p;
        },
        kLandSeconds);
}

void wobble(engine::Node& node) {
    node.setFlourish(
        [](float t) {
            const float u = progress(t, kWobbleSeconds);
            engine::Pose p;
            p.rotation = 9 * std::sin(4 * kPi * u) * (1 - u);
            return p;
        },
        kWobbleSeconds);
}

void bob(engine::Node& node) {
    node.setFlourish(
        [](float t) {
            const float u = progress(t, kBobSeconds);
            const float breath = 0.5f * (1 - std::cos(2 * kPi * u));  // 0 -> 1 -> 0
            engine::Pose p;
            p.offset = {0, 5 * breath};
            p.scaleX = 1 + 0.015f * breath;
            p.scaleY = 1 + 0.03f * breath;
            return p;
        },
        kBobSeconds);
}

std::unique_ptr<Watch> Watch::create(std::function<void()> tick) {
    auto w = std::make_unique<Watch>();
    w->m_tick = std::move(tick);
    w->scheduleUpdate();
    return w;
}

void Watch::update(float /*dt*/) {
    if (m_tick) {
        m_tick();
    }
}

}  // namespace motion
