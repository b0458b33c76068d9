// The mixer on small made-up sounds: what its sums, limiter, voice cap and
// ramps do to the samples.
#include "engine/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Mixer;

namespace {

// Feeds constant and square-wave samples to the mixer and checks the numbers that come out, with
// no audio device involved. Sounds are registered, played to get a voice id, and then pulled
// through render, which is the step that moves voices and ramps forward. Calls such as stop and
// pause therefore show in the samples of the next render. The low rate keeps ramps down to a
// number of frames that is easy to reason about.
constexpr int kRate = 8000;

std::vector<std::int16_t> constant(std::int16_t value, int frames) {
    return std::vector<std::int16_t>(static_cast<std::size_t>(frames), value);
}

std::vector<float> render(Mixer& m, int frames) {
    // The buffer holds frames times channels samples, while the mixer is told the number of
    // frames.
    std::vector<float> out(static_cast<std::size_t>(frames * m.channels()));
    m.render(out.data(), static_cast<std::size_t>(frames));
    return out;
}

float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) {
        p = std::max(p, std::fabs(x));
    }
    return p;
}

// The largest change from one sample to the next: a cut shows as a jump.
float largestStep(float before, const std::vector<float>& v) {
    // Starting from the last sample of the previous block makes a jump at the border between two
    // renders count too.
    float step = 0, last = before;
    for (float x : v) {
        step = std::max(step, std::fabs(x - last));
        last = x;
    }
    return step;
}

}  // namespace

TEST(MixerTest, QuietSumsPassAtTheMasterGainAndLoudOnesStayUnderTheCeiling) {
    Mixer m(kRate, 1);
    // Decibels become a linear factor as 10^(dB / 20), so -20 dB would be 0.1.
    const float master = std::pow(10.0f, m.settings().masterGainDb / 20.0f);
    const float ceiling = std::pow(10.0f, m.settings().ceilingDb / 20.0f);
    const auto quiet = constant(3000, kRate);
    const int q = m.addSound(quiet.data(), quiet.size());
    m.play(q, false);
    m.play(q, false);
    const auto out = render(m, 100);
    // Two voices of one constant sound add up to 6000 / 32768, about 0.183, before the master
    // gain.
    EXPECT_NEAR(out[50], 2 * 3000 / 32768.0f * master, 1e-6);
    EXPECT_EQ(m.figures().framesLimited, 0u);

    // A square wave at full scale, eight different sounds at once: far over
    // full scale before the limiter, under the ceiling after it.
    std::vector<int> sounds;
    // Eight separate sounds are needed because one sound is held to three voices. Their half
    // periods run from 7 to 14 frames, and they all start at the negative extreme, so the first
    // samples add up at full strength.
    for (int s = 0; s < 8; ++s) {
        std::vector<std::int16_t> square(kRate);
        for (int i = 0; i < kRate; ++i) {
            square[static_cast<std::size_t>(i)] = ((i / (7 + s)) % 2) ? 32767 : -32767;
        }
        sounds.push_back(m.addSound(square.data(), square.size()));
    }
    for (int s : sounds) {
        m.play(s, false);
    }
    const auto loud = render(m, kRate / 2);
    EXPECT_GT(m.figures().peakBefore, 2.0f);
    EXPECT_LE(peak(loud), ceiling);
    EXPECT_LE(m.figures().peakAfter, ceiling);
    EXPECT_GT(m.figures().framesLimited, 0u);

    std::vector<std::int16_t> pcm(200);
    m.render(pcm.data(), pcm.size());
    for (std::int16_t s : pcm) {
        // The 16-bit output must respect the same ceiling, scaled to 32767 and rounded.
        EXPECT_LE(std::abs(s), std::lround(ceiling * 32767));
    }
}

TEST(MixerTest, ABurstOfOneSoundKeepsThreeVoicesAndTheNewestTakesTheOldest) {
    Mixer m(kRate, 2);
    const auto tone = constant(1000, 2 * kRate);  // one second, stereo
    const auto other = constant(500, 2 * kRate);
    const int a = m.addSound(tone.data(), tone.size());
    const int b = m.addSound(other.data(), other.size());
    const int loop = m.play(b, true);
    std::vector<int> ids;
    for (int tap = 0; tap < 10; ++tap) {
        ids.push_back(m.play(a, false));
        // One frame between taps leaves the replaced voices still fading; voicesOf must not count
        // those.
        render(m, 1);
        EXPECT_LE(m.voicesOf(a), 3);
    }
    EXPECT_EQ(m.voicesOf(a), 3);
    EXPECT_EQ(m.voicesOf(b), 1);
    render(m, kRate / 100);  // the taken voices have faded out
    // Three voices of the tapped sound and the loop remain; the ten taps did not touch the other
    // sound's voice.
    EXPECT_EQ(m.voicesSounding(), 4);
    // A taken voice's id stops nothing; the newest ids stop their own.
    m.stop(ids.front());
    EXPECT_EQ(m.voicesOf(a), 3);
    m.stop(ids.back());
    EXPECT_EQ(m.voicesOf(a), 2);
    m.stop(loop);
    EXPECT_EQ(m.voicesOf(b), 0);
    EXPECT_LT(m.play(99, false), 0);
}

TEST(MixerTest, PauseAndResumeRampAndALoopLoopsOnAfterwards) {
    Mixer m(kRate, 1);
    const float master = std::pow(10.0f, m.settings().masterGainDb / 20.0f);
    const float level = 8000 / 32768.0f * master;
    const int ramp = static_cast<int>(m.settings().pauseRampSeconds * kRate);  // 120 frames
    ASSERT_GE(m.settings().pauseRampSeconds, 0.010f);
    ASSERT_LE(m.settings().pauseRampSeconds, 0.020f);
    const auto pcm = constant(8000, 300);
    const int s = m.addSound(pcm.data(), pcm.size());
    m.play(s, true);
    // The sound has 300 frames, so frame 500 lies 200 frames into its second pass.
    auto before = render(m, 500);  // past the loop's end: still sounding
    EXPECT_NEAR(before.back(), level, 1e-5);

    m.pause();
    const auto down = render(m, ramp + 10);
    EXPECT_GT(down[static_cast<std::size_t>(ramp / 2)], level * 0.3f);  // fading, not cut
    EXPECT_LT(down[static_cast<std::size_t>(ramp / 2)], level * 0.7f);
    // An even ramp moves by level / ramp per sample. Twice that is allowed, which still rules out
    // a cut.
    EXPECT_LT(largestStep(before.back(), down), level * 2.0f / static_cast<float>(ramp));
    EXPECT_EQ(down.back(), 0.0f);
    EXPECT_EQ(peak(render(m, 1000)), 0.0f);  // held
    EXPECT_TRUE(m.paused());

    m.resume();
    const auto up = render(m, ramp + 10);
    EXPECT_LT(largestStep(0.0f, up), level * 2.0f / static_cast<float>(ramp));
    EXPECT_NEAR(up.back(), level, 1e-5);
    EXPECT_EQ(m.voicesOf(s), 1);
    EXPECT_NEAR(render(m, 1000).back(), level, 1e-5);  // looping on
}

TEST(MixerTest, AStopFadesOverAFewMillisecondsAndAOneShotEnds) {
    Mixer m(kRate, 1);
    const auto pcm = constant(8000, kRate);
    const int s = m.addSound(pcm.data(), pcm.size());
    const int id = m.play(s, false);
    const auto on = render(m, 10);
    m.stop(id);
    const int ramp = static_cast<int>(m.settings().stopRampSeconds * kRate);
    const auto off = render(m, ramp + 2);
    // The first sample after the stop is still above half level, so the voice fades from where it
    // was.
    EXPECT_GT(off.front(), 0.5f * on.back());
    EXPECT_EQ(off.back(), 0.0f);
    EXPECT_EQ(m.voicesSounding(), 0);

    const auto shortOne = constant(8000, 100);
    m.play(m.addSound(shortOne.data(), shortOne.size()), false);
    render(m, 100);
    // The block is exactly as long as the sound, so the voice must be released in the render that
    // uses its last sample.
    EXPECT_EQ(m.voicesSounding(), 0);
}
