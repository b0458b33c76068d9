// The moves props make in many views: leaving to the right, a jar's pour,
// a hot pan's simmer and a spoon's or whisk's stir with its sound.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

class SoundLoop;
namespace engine {
class Node;
}

namespace moves {

/// Leaving to the right: move-to 0.5 s to (1200, y), screen units.
engine::ActionPtr exitRight(float y);
/// A jar or shaker pours: move-to 0.5 s to pourPoint, tilt in 0.3 s, hold
/// 1 s, upright in 0.3 s, wait 0.2 s, leave right at exitY.
engine::ActionPtr pour(engine::Vec2 pourPoint, float tilt, float exitY);
/// A hot pan's bubbles and the steam over it, looping and taking no touch,
/// shown from `from` seconds on: at (parent's points) is the middle of the
/// oil or water; z over the pan's front.
void simmer(engine::Node& parent, engine::Vec2 at, int z, float from);
/// A spoon's or whisk's stirring moves: the stir sound loops on loop (held
/// by the stirring station or view) while they run.
engine::ActionPtr stirring(SoundLoop& loop, engine::ActionPtr moves);

}  // namespace moves
