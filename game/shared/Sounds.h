// The sounds that answer the player's actions where the views name none: a
// drop, a chop, a pour, a sprinkle, a roll, a miss, a bite and the last bite;
// and the loops that last as long as what makes them (a flame, hot oil, a
// stir, boiling water). Each is called once, from the frame or a station.
#pragma once

#include "engine/Action.h"

#include <string>

namespace sounds {

void drop();
void chop();
void pour();
void sprinkle();
void roll();
/// A prop going home after a miss: a soft boop.
void miss();
/// The n-th bite of a dish (from 0): a crunch, never the same twice in a row.
void bite(int n);
/// The dish is eaten.
void lastBite();

/// A call-function action that plays one of the above.
engine::ActionPtr when(void (*sound)());

}  // namespace sounds

/// A looping sound held by what makes it: start() plays it (again from the
/// start if it was playing), stop() ends it, and so does the end of its
/// owner (a view, a station), so no loop outlives its scene.
class SoundLoop {
public:
    SoundLoop() = default;
    ~SoundLoop();
    SoundLoop(const SoundLoop&) = delete;
    SoundLoop& operator=(const SoundLoop&) = delete;

    void start(const std::string& file);
    void stop();
    bool playing() const { return m_id >= 0; }

private:
    int m_id = -1;
};
