// The sound-effect mixer: decoded sounds summed into one output stream, with
// a master gain and a soft limiter after the sum, a cap on the voices of one
// sound, and short ramps at pause, resume and stop. It reads no clock and
// holds no lock: a platform calls it from its audio callback and serialises
// the calls itself; the offline mixdown drives the same object sample by
// sample, so both hear the same sums.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct MixerSettings {
    float masterGainDb = -3.0f;       // on the sum, before the limiter
    float limitFromDb = -6.0f;        // the limiter's knee: quieter passes untouched
    float ceilingDb = -1.1f;          // the limiter's output never reaches it (so under -1 dBFS)
    float releaseSeconds = 0.12f;     // how fast the limiter lets go (it grips at once)
    int voicesPerSound = 3;           // the next play of a sound takes its oldest voice
    int voices = 32;                  // all sounds together
    float pauseRampSeconds = 0.015f;  // pause fades out, resume fades in, over this
    float stopRampSeconds = 0.005f;   // a stopped or taken voice fades over this
};

class Mixer {
public:
    /// The output's sample rate and channel count; sounds are added in the
    /// same layout (interleaved, signed 16-bit).
    Mixer(int rate, int channels, MixerSettings settings = {});

    int rate() const { return m_rate; }
    int channels() const { return m_channels; }
    const MixerSettings& settings() const { return m_settings; }

    /// A decoded sound (interleaved frames in the output's layout); returns
    /// its handle.
    int addSound(const std::int16_t* samples, std::size_t sampleCount);
    std::size_t soundFrames(int sound) const;

    /// Starts a sound once or looping; returns a play id above 0, or -1 for
    /// an unknown or empty sound. A fourth voice of one sound takes the
    /// oldest's voice (which fades out over the stop ramp).
    int play(int sound, bool loop);
    /// Fades out the voice of a play id; a finished or taken id stops nothing.
    void stop(int id);
    void stopAll();
    /// Fades everything out and then holds it where it is; resume fades it
    /// back in from there (loops keep looping).
    void pause();
    void resume();
    bool paused() const { return m_pauseTarget == 0.0f; }

    /// Mixes the next frames into out (frames x channels floats, -1..1).
    void render(float* out, std::size_t frames);
    /// The same, as signed 16-bit samples.
    void render(std::int16_t* out, std::size_t frames);

    /// Voices of a sound still sounding (a fading, taken voice not counted).
    int voicesOf(int sound) const;
    int voicesSounding() const;

    /// What the limiter did since the start: the loudest sample before it
    /// (after the master gain) and after it, and the frames it turned down.
    struct Figures {
        float peakBefore = 0.0f;
        float peakAfter = 0.0f;
        std::uint64_t framesLimited = 0;
        std::uint64_t frames = 0;
    };
    const Figures& figures() const { return m_figures; }

private:
    struct Voice {
        int sound = -1;  // -1: free
        int id = 0;
        bool loop = false;
        std::size_t at = 0;  // next frame
        float gain = 1.0f;   // ramp when stopping
        bool stopping = false;
        std::uint64_t started = 0;
    };
    void release(Voice& v);
    float limit(float* frame);

    int m_rate;
    int m_channels;
    MixerSettings m_settings;
    std::vector<std::vector<std::int16_t>> m_sounds;
    std::vector<Voice> m_voices;
    std::vector<float> m_scratch;
    int m_nextId = 1;
    std::uint64_t m_serial = 0;
    float m_master;
    float m_knee;
    float m_ceiling;
    float m_release;
    float m_stopStep;
    float m_pauseStep;
    float m_pauseGain = 1.0f;
    float m_pauseTarget = 1.0f;
    float m_envelope = 0.0f;
    Figures m_figures;
};

}  // namespace engine
