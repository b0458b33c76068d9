// Sound effects by asset name; a file that cannot load is logged once.
#include "engine/Audio.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace engine {

int Audio::playEffect(const std::string& file, bool loop) {
    m_engine.trace().record(m_engine.time(), "sound", file);
    const std::string path = m_engine.assetPath(file);
    auto it = m_loadable.find(file);
    if (it == m_loadable.end()) {
        const bool ok = m_engine.platform().loadEffect(path);
        if (!ok) {
            log("sound \"%s\" is missing or unreadable; playing nothing", file.c_str());
        }
        it = m_loadable.emplace(file, ok).first;
    }
    if (!it->second) {
        return -1;
    }
    return m_engine.platform().playEffect(path, loop);
}

void Audio::stopEffect(int id) {
    if (id >= 0) {
        m_engine.platform().stopEffect(id);
    }
}
void Audio::stopAllEffects() {
    m_engine.platform().stopAllEffects();
}
void Audio::pauseAllEffects() {
    m_engine.platform().pauseAllEffects();
}
void Audio::resumeAllEffects() {
    m_engine.platform().resumeAllEffects();
}
void Audio::pauseMusic() {
    m_engine.platform().pauseMusic();
}
void Audio::resumeMusic() {
    m_engine.platform().resumeMusic();
}
void Audio::stopMusic() {
    m_engine.platform().stopMusic();
}

}  // namespace engine
