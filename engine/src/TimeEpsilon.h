// The one tolerance for game time reaching a mark.
#pragma once

namespace engine {

/// Seconds: a duration, delay or fade whose elapsed time is this close to
/// its end counts as ended. Float sums of 1/60 s steps fall a rounding
/// error short of an exact multiple.
inline constexpr double kTimeEpsilon = 1e-7;

}  // namespace engine
