// Motion that answers the finger, for looks only: each is a flourish on the
// node (engine::Node::setFlourish), drawn over its rest transform and ending
// exactly at rest. Hit tests and drop targets keep using the rest transform,
// and a flourish is no running action, so no pick-up waits for one.
#pragma once

#include "engine/Node.h"

#include <functional>
#include <memory>
#include <vector>

namespace motion {

/// The pick-up: a quick squash and stretch up (about 0.1 s), then the prop
/// stays lifted while it is held: a little bigger, raised, tilted, with a
/// soft shadow under it on the table.
void popUp(engine::Node& node);
/// A soft glow of colour round node's picture, just under it, as its child
/// named name (the pick-up's is white).
void outline(engine::Node& node, const char* name, engine::Color3B colour);
/// The held prop's shadow and glow, made again for the picture it shows now
/// (a pick-up may change it).
void dressLift(engine::Node& node);
/// dressLift() when the held prop's picture changed since (a tool that
/// shows another picture while it is carried).
void refreshLift(engine::Node& node);
/// A good drop: from the lift, a small squash and hop as it lands.
void land(engine::Node& node);
/// A step's result celebrates: a squash, a hop and a landing about pivot
/// (the foot of the result's pictures, in the node's parent's points).
void cheer(engine::Node& node, engine::Vec2 pivot);
/// A dish finished before a long fade: carried from `from` to `to` (its
/// group's middle, parent's points) growing a little, then hopping there
/// until the view goes.
void present(engine::Node& node, engine::Vec2 from, engine::Vec2 to);
/// A miss: from the lift, a wobble while it goes home.
void wobble(engine::Node& node);
/// The hand lets go some other way: the lift settles back to rest.
void settle(engine::Node& node);
/// One gentle breath of the idle bob (starts and ends at rest).
void bob(engine::Node& node);
/// Where the carried prop should go swells gently while it is carried
/// (settle() ends it).
void beckon(engine::Node& node, bool glow = true);
/// beckon() for a target drawn in several pictures (a pan's back, contents
/// and front): all swell, with one warm glow round them all.
void beckonAll(const std::vector<engine::Node*>& group);
/// A soft glow of colour round the union of the group's pictures (siblings,
/// unrotated), under the first of them, as its child named name.
void glowAround(const std::vector<engine::Node*>& group, const char* name, engine::Color3B colour);

constexpr float kPopCrouch = 0.025f;      // the squash down before the pop
constexpr float kPopSeconds = 0.09f;      // up to the top of the stretch
constexpr float kPopRingSeconds = 0.16f;  // the follow-through into the held pose
constexpr float kHeldScale = 1.22f;       // the lift while held
constexpr float kHeldRaise = 16;          // points up
constexpr float kHeldTilt = -4;           // degrees
constexpr float kHeldSway = 3;            // degrees each way, while held
constexpr float kHeldSwaySeconds = 0.9f;
constexpr float kSettleSeconds = 0.12f;
constexpr float kLandFall = 0.01f;     // the rest of the way down
constexpr float kLandRebound = 0.06f;  // from the flattest to the tallest
constexpr float kLandSeconds = 0.32f;
constexpr float kCheerSeconds = 0.45f;
constexpr float kPresentSeconds = 1.0f;  // carried to the middle
constexpr float kPresentHop = 0.55f;     // then one hop every
constexpr float kWobbleSeconds = 0.45f;
constexpr float kBobSeconds = 1.4f;

/// A node that calls tick every frame: the frame's watch over the waiting
/// step's props. It takes no touch and holds no game state.
class Watch : public engine::Node {
public:
    static std::unique_ptr<Watch> create(std::function<void()> tick);
    void update(float dt) override;

private:
    std::function<void()> m_tick;
};

}  // namespace motion
