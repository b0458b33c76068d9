// The sound-effect mixer: sum, master gain, soft limiter, voice cap, ramps.
#include "engine/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twenty decibels are a factor of ten in amplitude: 0 dB gives 1, -20 dB gives 0.1 and -6 dB about
// 0.5.
float fromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace

// The release and both steps are worked out from m_rate, so the class must declare m_rate ahead of
// them. The floors of 1 keep the divisions by rate and channel count valid and give play at least
// one voice to pick. A step is the gain change per frame: a ramp of 0.01 s at 48000 Hz is 480
// frames, so 1/480; a ramp shorter than a frame gets step 1 and ends in one frame.
Mixer::Mixer(int rate, int channels, MixerSettings settings)
    : m_rate(std::max(1, rate)),
      m_channels(std::max(1, channels)),
      m_settings(settings),
      m_voices(static_cast<std::size_t>(std::max(1, settings.voices))),
      m_master(fromDb(settings.masterGainDb)),
      m_knee(fromDb(settings.limitFromDb)),
      m_ceiling(fromDb(settings.ceilingDb)),
      m_release(std::exp(-1.0f / (std::max(0.001f, settings.releaseSeconds) * static_cast<float>(m_rate)))),
      m_stopStep(1.0f / std::max(1.0f, settings.stopRampSeconds * static_cast<float>(m_rate))),
      m_pauseStep(1.0f / std::max(1.0f, settings.pauseRampSeconds * static_cast<float>(m_rate))) {}

int Mixer::addSound(const std::int16_t* samples, std::size_t sampleCount) {
    // Only whole frames are kept, because render reads a full frame at a time: 7 samples in stereo
    // are stored as 6.
    const std::size_t whole = sampleCount - sampleCount % static_cast<std::size_t>(m_channels);
    m_sounds.emplace_back(samples, samples + whole);
    return static_cast<int>(m_sounds.size()) - 1;
}

// An unknown index gives 0, the same as an empty sound, so play can refuse both with one test.
std::size_t Mixer::soundFrames(int sound) const {
    if (sound < 0 || sound >= static_cast<int>(m_sounds.size())) {
        return 0;
    }
    return m_sounds[static_cast<std::size_t>(sound)].size() / static_cast<std::size_t>(m_channels);
}

// Normally only marks the voice; render then lowers its gain by m_stopStep per frame and frees it
// at zero. While the pause holds, render moves no voice, so a fade begun then would wait and be
// heard after resume.
void Mixer::release(Voice& v) {
    if (m_pauseGain == 0.0f) {
        v.sound = -1;  // silent already: nothing to fade
        return;
    }
    v.stopping = true;
}

int Mixer::play(int sound, bool loop) {
    if (soundFrames(sound) == 0) {
        return -1;
    }
    // The cap: the oldest sounding voice of this sound makes way.
    Voice* oldest = nullptr;
    int sounding = 0;
    for (Voice& v : m_voices) {
        if (v.sound == sound && !v.stopping) {
            ++sounding;
            if (!oldest || v.started < oldest->started) {
                oldest = &v;
            }
        }
    }
    // Fading voices are not counted. With a cap of 3 and three sounding, the oldest starts to fade
    // and the new one keeps the count at 3.
    if (oldest && sounding >= std::max(1, m_settings.voicesPerSound)) {
        release(*oldest);
    }
    // A free voice, else the fading one nearest silence, else the oldest.
    auto rank = [](const Voice& v) { return v.sound < 0 ? 0 : v.stopping ? 1 : 2; };
    Voice* slot = &m_voices.front();
    for (Voice& v : m_voices) {
        const int r = rank(v), best = rank(*slot);
        // A lower rank wins. Ties between fading voices go to the lower gain, ties between
        // sounding ones to the earlier start, and the first free slot found is kept.
        if (r < best || (r == best && r == 1 && v.gain < slot->gain) ||
            (r == best && r == 2 && v.started < slot->started)) {
            slot = &v;
        }
    }
    *slot = Voice{};
    slot->sound = sound;
    slot->id = m_nextId++;
    slot->loop = loop;
    slot->started = ++m_serial;
    return slot->id;
}

void Mixer::stop(int id) {
    for (Voice& v : m_voices) {
        // A freed voice keeps its old id, so the sound has to be checked as well.
        if (v.sound >= 0 && v.id == id) {
            release(v);
        }
    }
}

void Mixer::stopAll() {
    for (Voice& v : m_voices) {
        if (v.sound >= 0) {
            release(v);
        }
    }
}

// Only the target changes here. render walks m_pauseGain towards it, so a resume during the ramp
// turns back from the gain reached so far.
void Mixer::pause() {
    m_pauseTarget = 0.0f;
}

void Mixer::resume() {
    m_pauseTarget = 1.0f;
}

int Mixer::voicesOf(int sound) const {
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [sound](const Voice& v) {
        return v.sound == sound && !v.stopping;
    }));
}

int Mixer::voicesSounding() const {
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(),
                                          [](const Voice& v) { return v.sound >= 0 && !v.stopping; }));
}

// Instant grip, slow release: the envelope follows the frame's peak up at
// once and down over the release time. Above the knee the envelope is
// mapped onto a tanh curve that approaches the ceiling and never reaches it;
// since that curve over its input falls as the input grows, the frame's
// peak times the gain stays under the curve's value, so under the ceiling.
float Mixer::limit(float* frame) {
    float peak = 0.0f;
    for (int c = 0; c < m_channels; ++c) {
        peak = std::max(peak, std::fabs(frame[c]));
    }
    m_figures.peakBefore = std::max(m_figures.peakBefore, peak);
    // With an envelope of 1.0, a peak of 0.2 and a release factor of 0.9, the next envelope is 0.2
    // + 0.8 * 0.9 = 0.92.
    m_envelope = peak > m_envelope ? peak : peak + (m_envelope - peak) * m_release;
    if (m_envelope <= m_knee) {
        return peak;
    }
    const float room = m_ceiling - m_knee;
    // At the knee the curve equals its input, so the gain sets in at 1 without a jump. With knee
    // 0.5, ceiling 1 and envelope 1, the curve is 0.5 + 0.5 * tanh(1), about 0.88.
    const float curve = m_knee + room * std::tanh((m_envelope - m_knee) / room);
    const float gain = curve / m_envelope;
    // One gain for the whole frame keeps the balance between channels.
    for (int c = 0; c < m_channels; ++c) {
        frame[c] *= gain;
    }
    ++m_figures.framesLimited;
    return peak * gain;
}

void Mixer::render(float* out, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(m_channels);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = out + f * channels;
        std::fill(frame, frame + channels, 0.0f);
        // Both values are tested, since a gain of 0 with a target of 1 must go on to start the
        // ramp up.
        if (m_pauseGain == 0.0f && m_pauseTarget == 0.0f) {
            ++m_figures.frames;
            continue;  // held: nothing moves on
        }
        for (Voice& v : m_voices) {
            if (v.sound < 0) {
                continue;
            }
            const std::vector<std::int16_t>& s = m_sounds[static_cast<std::size_t>(v.sound)];
            const std::int16_t* in = s.data() + v.at * channels;
            for (std::size_t c = 0; c < channels; ++c) {
                frame[c] += static_cast<float>(in[c]) * (v.gain / 32768.0f);
            }
            if (v.stopping) {
                v.gain -= m_stopStep;
                if (v.gain <= 0.0f) {
                    v.sound = -1;
                    continue;
                }
            }
            // The position counts frames while the vector counts samples, hence the product.
            if (++v.at * channels >= s.size()) {
                v.at = 0;
                if (!v.loop) {
                    v.sound = -1;
                }
            }
        }
        const float gain = m_master * m_pauseGain;
        for (std::size_t c = 0; c < channels; ++c) {
            frame[c] *= gain;
        }
        // Clamping lands exactly on the target, which the comparisons with 0.0f here and in
        // release rely on.
        if (m_pauseGain < m_pauseTarget) {
            m_pauseGain = std::min(m_pauseTarget, m_pauseGain + m_pauseStep);
        } else if (m_pauseGain > m_pauseTarget) {
            m_pauseGain = std::max(m_pauseTarget, m_pauseGain - m_pauseStep);
        }
        m_figures.peakAfter = std::max(m_figures.peakAfter, limit(frame));
        ++m_figures.frames;
    }
}

void Mixer::render(std::int16_t* out, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(m_channels);
    m_scratch.resize(frames * channels);
    render(m_scratch.data(), frames);
    for (std::size_t i = 0; i < m_scratch.size(); ++i) {
        // The clamp keeps the rounded value within 16 bits: 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(m_scratch[i], -1.0f, 1.0f) * 32767.0f));
    }
}

}  // namespace engine
