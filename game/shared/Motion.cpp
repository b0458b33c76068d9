#include "shared/Motion.h"

#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace motion {
namespace {
constexpr float kPi = 3.14159265f;

float progress(float t, float seconds) {
    return std::clamp(t / seconds, 0.0f, 1.0f);
}
}  // namespace

namespace {
constexpr const char* kShadowName = "liftShadow";

// The held pose, reached at the pop's end.
engine::Pose held() {
    engine::Pose p;
    p.scaleX = p.scaleY = kHeldScale;
    p.offset = {0, kHeldRaise};
    p.rotation = kHeldTilt;
    return p;
}

// From the pose the node shows now back to rest over kSettleSeconds, with
// the motion's own change on top.
engine::Pose fromHeld(const engine::Pose& start, float t, const engine::Pose& change) {
    const float k = 1 - std::clamp(t / kSettleSeconds, 0.0f, 1.0f);
    engine::Pose p;
    p.offset = {start.offset.x * k + change.offset.x, start.offset.y * k + change.offset.y};
    p.scaleX = (1 + (start.scaleX - 1) * k) * change.scaleX;
    p.scaleY = (1 + (start.scaleY - 1) * k) * change.scaleY;
    p.rotation = start.rotation * k + change.rotation;
    return p;
}

void dropShadow(engine::Node& node) {
    if (engine::Node* s = node.getChildByName(kShadowName)) {
        s->removeFromParent();
    }
}
}  // namespace

void popUp(engine::Node& node) {
    node.setFlourish(
        [](float t) {
            if (t >= kPopSeconds) {
                return held();
            }
            const float u = progress(t, kPopSeconds);
            const float grow = 0.12f * std::sin(kPi * u);
            const float squash = 0.08f * std::sin(2 * kPi * u);  // wide first, then tall
            const engine::Pose h = held();
            engine::Pose p;
            p.scaleX = 1 + (h.scaleX - 1) * u + grow + squash;
            p.scaleY = 1 + (h.scaleY - 1) * u + grow - squash;
            p.offset = {0, h.offset.y * u + 6 * std::sin(kPi * u)};
            p.rotation = h.rotation * u;
            return p;
        },
        1e9f);
    // The soft shadow on the table under what is held, below its picture.
    dropShadow(node);
    // It lies under the drawn part of the picture (not its transparent
    // margin), a little below it, no wider than a plate.
    const engine::Size size = node.getContentSize();
    float left = 0, bottom = 0, width = size.width;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture()) {
        (void)sprite->getTexture()->pixels();  // the drawn box is known once the pixels are
        const engine::IntRect drawn = sprite->getTexture()->coverage().box;
        if (drawn.w > 2 && drawn.h > 2) {
            left = static_cast<float>(drawn.x);
            width = static_cast<float>(drawn.w);
            bottom = size.height - static_cast<float>(drawn.y + drawn.h);
        }
    }
    const float across = std::clamp(width * 0.7f, 40.0f, 170.0f);
    auto shadow = engine::Sprite::create("lift_shadow.png");
    shadow->setName(kShadowName);
    shadow->setPosition(left + width / 2,
                        bottom + 4 - kHeldRaise / std::max(0.1f, std::abs(node.getScaleY())));
    shadow->setScale(across / 128 / std::max(0.1f, std::abs(node.getScaleX())),
                     across * 0.22f / 40 / std::max(0.1f, std::abs(node.getScaleY())));
    node.addChild(std::move(shadow), -1);
}

void land(engine::Node& node) {
    const engine::Pose start = node.pose();
    dropShadow(node);
    node.setFlourish(
        [start](float t) {
            const float u = progress(t, kLandSeconds);
            const float fade = (1 - u) * (1 - u);
            const float squash = 0.07f * std::sin(3 * kPi * u) * fade;  // flat on landing, then tall
            engine::Pose change;
            change.scaleX = 1 + squash;
            change.scaleY = 1 - squash;
            change.offset = {0, 10 * std::max(0.0f, -std::sin(3 * kPi * u)) * fade};
            return fromHeld(start, t, change);
        },
        kLandSeconds);
}

void wobble(engine::Node& node) {
    const engine::Pose start = node.pose();
    dropShadow(node);
    node.setFlourish(
        [start](float t) {
            const float u = progress(t, kWobbleSeconds);
            engine::Pose change;
            change.rotation = 9 * std::sin(4 * kPi * u) * (1 - u);
            return fromHeld(start, t, change);
        },
        kWobbleSeconds);
}

void settle(engine::Node& node) {
    const engine::Pose start = node.pose();
    dropShadow(node);
    node.setFlourish([start](float t) { return fromHeld(start, t, engine::Pose{}); }, kSettleSeconds);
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

void beckon(engine::Node& node) {
    node.setFlourish(
        [](float t) {
            const float s = std::sin(kPi * t / 0.7f);
            engine::Pose p;
            p.scaleX = p.scaleY = 1 + 0.045f * s * s;
            return p;
        },
        1e9f);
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
