// The window runner: the game in a desktop window (SDL2).
#ifndef __EMSCRIPTEN__
#include "runners/Runner.h"

#ifdef QCHEF_WITH_SDL2
#include "devtools/FrameStats.h"
#include "runners/WindowedGame.h"

int runWindowed(const Options& o, const std::string& assets, const PlayScript* script) {
    WindowedGame game;
    // A script is written against the headless host (its "host set" stands
    // for the device); the desktop's stand-in boards would swallow its taps.
    if (!game.start(o, assets, script,
                    script == nullptr ? WindowedGame::Host::StandIns : WindowedGame::Host::Silent)) {
        return game.failStatus;
    }
    FrameStatsFile stats(o.frameStats);
    if (stats) {
        game.platform.onFrameBegin = [&] { stats->beginFrame(); };
        game.platform.onFrameEnd = [&] { stats->endFrame(*game.engine); };
    }
    game.platform.run(*game.engine, [&](engine::Engine&) { return game.beforeStep(); });
    return stats.finish(game.finish());
}
#else
#include <cstdio>

int runWindowed(const Options& /*o*/, const std::string& /*assets*/, const PlayScript* /*script*/) {
    std::fprintf(stderr,
                 "quorvelchef: built without SDL2 (QCHEF_WITH_SDL2=OFF): no window; use --headless\n");
    return 1;
}
#endif  // QCHEF_WITH_SDL2
#endif
