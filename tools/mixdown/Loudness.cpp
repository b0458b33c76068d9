/*
 * Turns interleaved samples into loudness and peak figures. hopPowers runs each channel through
 * its filters and gathers the result as linear power per 100 ms hop; integrated and windowed work
 * from those hops alone, so one pass over the samples can serve both. The peaks are read from the
 * samples themselves, unfiltered. No state outlives a call, and powers are averaged before lufs
 * turns them into a level.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace loudness {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Holds the last two inputs and outputs, so one instance serves one channel, fed in order. The
// coefficients must come already divided by a0, as run never divides.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The BS.1770 pre-filter (a high shelf) and RLB high-pass, from their
// analogue prototypes, for any rate.
Biquad shelf(int rate) {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    // The tangent bends the frequency so that the corner lands on f0 at any rate. vh is the
    // shelf's gain as a factor: 4 dB is about 1.585.
    const double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gain / 20),
                 vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}
Biquad highPass(int rate, double f0, double q) {
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    return {1 / a0, -2 / a0, 1 / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// Zero power has no logarithm, so it gets -71, one below the gate, and can't pass the comparison
// in integrated.
double lufs(double power) {
    return power > 0 ? -0.691 + 10 * std::log10(power) : kSilence - 1;
}

}  // namespace

std::vector<double> hopPowers(const std::vector<float>& samples, int channels, int rate, bool phoneSpeaker) {
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const std::size_t hop = static_cast<std::size_t>(rate) / 10;
    // Whole hops only; a sound shorter than a block is padded to one.
    std::vector<double> hops(std::max<std::size_t>(4, frames / hop), 0.0);
    for (int c = 0; c < channels; ++c) {
        Biquad pre = shelf(rate), rlb = highPass(rate, 38.13547087602444, 0.5003270373238773);
        // A phone's speaker plays little under 400 Hz: the same measure
        // behind a second-order high-pass there.
        Biquad phone = highPass(rate, 400, 0.7071);
        for (std::size_t f = 0; f < frames; ++f) {
            double x = samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            if (phoneSpeaker) {
                x = phone.run(x);
            }
            const double y = rlb.run(pre.run(x));
            // Trailing frames beyond the last whole hop are dropped here, but in a short sound
            // they land in the padding: 6000 frames at 44.1 kHz fill hop 0 and put 1590 in hop 1.
            if (f / hop < hops.size()) {
                hops[f / hop] += y * y / static_cast<double>(hop);
            }
        }
    }
    return hops;
}

std::vector<double> windowed(const std::vector<double>& hops, int hopsPerWindow) {
    std::vector<double> out;
    double sum = 0;
    for (std::size_t i = 0; i < hops.size(); ++i) {
        sum += hops[i];
        if (i >= static_cast<std::size_t>(hopsPerWindow)) {
            sum -= hops[i - static_cast<std::size_t>(hopsPerWindow)];
        }
        // Subtracting old hops can leave a sum a hair below zero, hence the floor. The divisor is
        // the full window even at the start, as if silence came before.
        out.push_back(lufs(std::max(0.0, sum) / hopsPerWindow));
    }
    return out;
}

double integrated(const std::vector<double>& hops) {
    std::vector<double> padded = hops;
    if (padded.size() < 4) {
        padded.resize(4, 0.0);
    }
    std::vector<double> blocks;  // 400 ms, every 100 ms
    for (std::size_t i = 0; i + 4 <= padded.size(); ++i) {
        blocks.push_back((padded[i] + padded[i + 1] + padded[i + 2] + padded[i + 3]) / 4);
    }
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double b : blocks) {
            if (lufs(b) > gate) {
                sum += b;
                ++n;
            }
        }
        return n ? sum / n : 0.0;
    };
    // Two passes: the first drops silence, the second drops blocks over 10 LU below the first
    // mean. A first mean of -23 LUFS puts the second gate at -33.
    const double absolute = gatedMean(kSilence);
    if (absolute <= 0) {
        return kSilence;
    }
    return lufs(gatedMean(lufs(absolute) - 10));
}

double samplePeak(const std::vector<float>& samples) {
    double peak = 0;
    for (float s : samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    return peak;
}

// Three in-between points per sample from a Hann-windowed sinc of 12 taps
// a phase (48 in all, as BS.1770's example filter).
double truePeak(const std::vector<float>& samples, int channels) {
    constexpr int kTaps = 12;
    double h[3][kTaps];
    for (int phase = 1; phase <= 3; ++phase) {
        for (int t = 0; t < kTaps; ++t) {
            // The phase's fraction keeps x off zero, so the division below is defined; x runs from
            // -5.75 to 5.75, inside the window's 6.
            const double x = (t - kTaps / 2 + 1) - phase / 4.0;  // distance from the point, in samples
            const double sinc = std::sin(kPi * x) / (kPi * x);
            const double w = 0.5 + 0.5 * std::cos(kPi * x / (kTaps / 2));
            h[phase - 1][t] = sinc * w;
        }
    }
    const auto ch = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / ch;
    double peak = samplePeak(samples);
    for (std::size_t c = 0; c < ch; ++c) {
        for (std::size_t f = 0; f + 1 < frames; ++f) {
            for (int phase = 0; phase < 3; ++phase) {
                double y = 0;
                for (int t = 0; t < kTaps; ++t) {
                    // Taps beyond either end of the sound count as silence.
                    const long at = static_cast<long>(f) + t - kTaps / 2 + 1;
                    if (at >= 0 && at < static_cast<long>(frames)) {
                        y += h[phase][t] * samples[static_cast<std::size_t>(at) * ch + c];
                    }
                }
                peak = std::max(peak, std::fabs(y));
            }
        }
    }
    return peak;
}

double toDb(double linear) {
    return linear > 0 ? 20 * std::log10(linear) : -120.0;
}

}  // namespace loudness
