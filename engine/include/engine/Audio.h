// Sound effects by asset file name, and the music controls.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Engine;

class Audio {
public:
    explicit Audio(Engine& engine) : m_engine(engine) {}

    /// Plays once (or looping) at pitch 1, pan 0, gain 1. A missing or
    /// unreadable file logs once and plays nothing. Returns an id, or -1.
    int playEffect(const std::string& file, bool loop = false);
    void stopEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void pauseMusic();
    void resumeMusic();
    void stopMusic();

private:
    Engine& m_engine;
    std::unordered_map<std::string, bool> m_loadable;
};

}  // namespace engine
