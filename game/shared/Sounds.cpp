#include "shared/Sounds.h"

#include "engine/Actions.h"
#include "engine/Engine.h"

#include <iterator>

namespace sounds {
namespace {

// Several props doing one thing in the same frame (a bowl, its front and
// its contents tipping together) make one sound, not three.
void answer(const char* file) {
    engine::Engine& e = engine::Engine::get();
    const auto& events = e.trace().events();
    for (auto it = events.rbegin(); it != events.rend() && it->time == e.time(); ++it) {
        if (it->kind == "sound" && it->text == file) {
            return;
        }
    }
    e.audio().playEffect(file);
}

// Crunches in an order that never repeats one, round the end too.
constexpr const char* kCrunches[] = {"bite_crunch_1.mp3", "bite_crunch_3.mp3", "bite_crunch_2.mp3",
                                     "bite_crunch_4.mp3", "bite_crunch_1.mp3", "bite_crunch_2.mp3",
                                     "bite_crunch_3.mp3", "bite_crunch_4.mp3"};

}  // namespace

void drop() {
    answer("drop.mp3");
}
void chop() {
    answer("knife_chop.mp3");
}
void pour() {
    answer("pour.mp3");
}
void sprinkle() {
    answer("sprinkle.mp3");
}
void roll() {
    answer("rolling_pin.mp3");
}
void miss() {
    answer("miss_boop.mp3");
}
void bite(int n) {
    answer(kCrunches[static_cast<std::size_t>(n) % std::size(kCrunches)]);
}
void lastBite() {
    answer("dish_fanfare.mp3");
}

engine::ActionPtr when(void (*sound)()) {
    return engine::callFunc(sound);
}

}  // namespace sounds

SoundLoop::~SoundLoop() {
    if (m_id >= 0 && engine::Engine::current()) {
        engine::Engine::current()->audio().stopEffect(m_id);
    }
}

void SoundLoop::start(const std::string& file) {
    stop();
    m_id = engine::Engine::get().audio().playEffect(file, true);
}

void SoundLoop::stop() {
    if (m_id >= 0) {
        engine::Engine::get().audio().stopEffect(m_id);
        m_id = -1;
    }
}
