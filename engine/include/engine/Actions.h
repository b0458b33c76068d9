// Every action the game uses. Each factory returns a fresh, unstarted action;
// run it with node->runAction(...).
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Movement and transform, duration in seconds.
std::unique_ptr<IntervalAction> moveTo(double seconds, Vec2 target);
std::unique_ptr<IntervalAction> scaleTo(double seconds, float scale);
std::unique_ptr<IntervalAction> scaleTo(double seconds, float scaleX, float scaleY);
/// Linear from the current rotation to degrees (clockwise), no wrapping:
/// rotate-to 720 from 0 turns twice.
std::unique_ptr<IntervalAction> rotateTo(double seconds, float degrees);
std::unique_ptr<IntervalAction> rotateBy(double seconds, float degrees);
/// Hops to target along jumps parabolas of the given height.
std::unique_ptr<IntervalAction> jumpTo(double seconds, Vec2 target, float height, int jumps);
/// For a ProgressBar: to percent (0..100).
std::unique_ptr<IntervalAction> progressTo(double seconds, float percent);

// Opacity.
std::unique_ptr<IntervalAction> fadeIn(double seconds);
std::unique_ptr<IntervalAction> fadeOut(double seconds);
std::unique_ptr<IntervalAction> fadeTo(double seconds, std::uint8_t opacity);

/// Waits.
std::unique_ptr<IntervalAction> delay(double seconds);

/// For a Sprite: shows the pictures in order, secondsPerFrame each; the last
/// frame stays.
std::unique_ptr<IntervalAction> animate(std::vector<std::string> files, double secondsPerFrame);

// Instant actions.
ActionPtr show();
ActionPtr hide();
ActionPtr place(Vec2 point);
ActionPtr callFunc(std::function<void()> fn);

// Composition.
ActionPtr sequence(std::vector<ActionPtr> actions);
template <class... A>
ActionPtr sequence(A&&... actions) {
    std::vector<ActionPtr> list;
    (list.emplace_back(std::forward<A>(actions)), ...);
    return sequence(std::move(list));
}
/// Both at once; done when both are done.
ActionPtr spawn(ActionPtr first, ActionPtr second);
ActionPtr repeat(ActionPtr action, int times);
/// Never finishes.
ActionPtr repeatForever(ActionPtr action);

// Easing of a fixed-duration action; end points are exact.
std::unique_ptr<IntervalAction> easeOut(std::unique_ptr<IntervalAction> action, float rate);
std::unique_ptr<IntervalAction> easeBackOut(std::unique_ptr<IntervalAction> action);
std::unique_ptr<IntervalAction> easeBackIn(std::unique_ptr<IntervalAction> action);

}  // namespace engine
