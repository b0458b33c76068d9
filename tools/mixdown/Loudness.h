// EBU R128 / ITU-R BS.1770 measures of interleaved float samples: the
// K-weighted loudness (integrated, gated; momentary, 400 ms; short-term,
// 3 s) and the true peak (4x oversampled).
#pragma once

#include <cstddef>
#include <vector>

namespace loudness {

/// Loudness below this counts as silence (the absolute gate).
constexpr double kSilence = -70.0;

/// The mean square of each channel's K-weighted samples per 100 ms hop,
/// summed over channels (every channel weighs 1): what every measure below
/// is built from. A last part shorter than a hop is left out; a sound
/// shorter than 400 ms is padded with silence to 400 ms.
std::vector<double> hopPowers(const std::vector<float>& samples, int channels, int rate,
                              bool phoneSpeaker = false);

/// Integrated loudness in LUFS (a sound shorter than 400 ms as if padded
/// with silence to 400 ms); kSilence for silence.
double integrated(const std::vector<double>& hops);
/// The loudness of the 400 ms (momentary) or 3 s (short-term) window
/// ending at each hop.
std::vector<double> windowed(const std::vector<double>& hops, int hopsPerWindow);

/// The loudest sample and the true peak (4x oversampled), as linear values.
double samplePeak(const std::vector<float>& samples);
double truePeak(const std::vector<float>& samples, int channels);

double toDb(double linear);

}  // namespace loudness
