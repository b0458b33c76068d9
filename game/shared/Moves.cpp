// The moves many views share.
#include "shared/Moves.h"

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "shared/Sounds.h"

using namespace engine;

ActionPtr moves::exitRight(float y) {
    return moveTo(0.5, {1200, y});
}

// The moves and waits add up to 2.8 s, to be counted in by anything timed against the pour.
ActionPtr moves::pour(Vec2 pourPoint, float tilt, float exitY) {
    return sequence(moveTo(0.5, pourPoint), sounds::when(sounds::pour), rotateTo(0.3, tilt), delay(1),
                    rotateTo(0.3, 0), delay(0.2), exitRight(exitY));
}

void moves::simmer(Node& parent, Vec2 at, int z, float from) {
    for (const char* file : {"bubbles.plist", "steam.plist"}) {
        auto* ps = parent.addChild(ParticleSystem::create(file), z);
        ps->setPosition(at);
        ps->setVisible(false);
        ps->runAction(sequence(delay(from), show()));
    }
}

// The actions hold loop by reference, so it must outlive them. The sound stops only when the
// sequence reaches its end; if the action is cut short, the loop's holder has to stop it.
ActionPtr moves::stirring(SoundLoop& loop, ActionPtr moves) {
    return sequence(callFunc([&loop] { loop.start("stir_loop.mp3"); }), std::move(moves),
                    callFunc([&loop] { loop.stop(); }));
}
