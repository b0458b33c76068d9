// Sound effects by asset file name, and the music controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

/// Largest sound file accepted, in bytes.
constexpr std::size_t kSoundMaxBytes = 16u << 20;

/// Whether bytes look like a sound the mixer can decode: an MP3 (after any
/// ID3v2 tag) whose first frame header is valid and whose first frame lies
/// whole in the file, followed by the end, a tag or another frame; a RIFF
/// WAVE with a usable format chunk and a data chunk; or an Ogg Vorbis
/// stream. False, with why, otherwise.
bool checkSoundBytes(const std::vector<std::uint8_t>& bytes, std::string& why);

class Audio {
public:
    explicit Audio(Engine& engine) : m_engine(engine) {}

    /// Plays once (or looping) at pitch 1, pan 0, gain 1. A missing,
    /// unreadable or damaged file logs once and plays nothing. Returns an
    /// id, or -1. The trace gets "sound FILE" (once) or "loop FILE".
    int playEffect(const std::string& file, bool loop = false);
    /// Stops a play; the trace gets "stop FILE" for a loop still known.
    void stopEffect(int id);
    /// The trace gets "stop all", and "sounds paused" / "sounds resumed".
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void pauseMusic();
    void resumeMusic();
    void stopMusic();

private:
    bool load(const std::string& file, const std::string& path);

    Engine& m_engine;
    std::unordered_map<std::string, bool> m_loadable;
    std::unordered_map<int, std::string> m_loops;  // the loops started and not stopped, by id
};

}  // namespace engine
