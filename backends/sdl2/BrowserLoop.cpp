// The browser's frames through the engine's shared main loop.
#include "backends/sdl2/BrowserLoop.h"

#include "backends/sdl2/Sdl2Platform.h"
#include "engine/Engine.h"

#include <SDL.h>
#include <emscripten.h>

#include <utility>

namespace backends {
namespace {

// In fast mode a frame of the browser steps game frames for this long, then
// draws once and gives the browser its turn.
constexpr double kFastSliceSeconds = 0.012;
// Before the first frame is drawn, each animation frame decodes the first
// scene's pictures for this long (the page shows what it showed while
// loading); after it, what a frame leaves of its 16.7 ms decodes the next
// scene's pictures, a piece at a time.
constexpr double kFirstDecodeSliceSeconds = 0.025;
constexpr double kDecodeSliceSeconds = 0.006;

struct Browser {
    Sdl2Platform& platform;
    engine::Engine& engine;
    engine::MainLoop loop;
    bool fast;
    std::function<void()> onStop;
    Uint64 last = SDL_GetPerformanceCounter();
    bool drawn = false;
};

void frame(void* arg) {
    Browser* b = static_cast<Browser*>(arg);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (!b->drawn && !b->engine.textures().decodeBetweenFrames(kFirstDecodeSliceSeconds)) {
        b->last = SDL_GetPerformanceCounter();  // the game starts when its first frame can be drawn
        return;
    }
    int stepped = 0;
    // The page holds the game (a phone held upright, lost pictures): no
    // game time passes and nothing is drawn until it lets go.
    if (EM_ASM_INT({ return Module.qchefHeld ? 1 : 0; }) != 0) {
        b->last = SDL_GetPerformanceCounter();
        return;
    }
    if (b->platform.pollEvents(b->engine)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (b->fast) {
            const Uint64 until = now + static_cast<Uint64>(kFastSliceSeconds * frequency);
            do {
                stepped += b->loop.stepOne();
            } while (b->loop.running() && SDL_GetPerformanceCounter() < until);
        } else {
            stepped = b->loop.advance(static_cast<double>(now - b->last) / frequency);
        }
        b->last = now;
    } else {
        b->loop.stop();
    }
    if (!b->loop.running()) {
        emscripten_cancel_main_loop();
        std::function<void()> onStop = std::move(b->onStop);
        delete b;
        if (onStop) {
            onStop();
        }
        return;
    }
    if (stepped > 0) {
        b->platform.present(b->engine);
        b->drawn = true;
        b->engine.textures().decodeBetweenFrames(kDecodeSliceSeconds);
    }
    // The game's clock, for the page's tests (it stands still in the background).
    EM_ASM({ Module.qchefGameTime = $0; }, b->engine.time());
}

}  // namespace

extern "C" int qchef_assets_ready(const char* group);  // web/library.js

bool Sdl2Platform::assetsReady(const std::string& group) {
    return qchef_assets_ready(group.c_str()) != 0;
}

void runInBrowser(Sdl2Platform& platform, engine::Engine& engine, engine::MainLoop::BeforeStep beforeStep,
                  bool fast, std::function<void()> onStop) {
    auto* b = new Browser{platform, engine, engine::MainLoop(engine, std::move(beforeStep)), fast,
                          std::move(onStop)};
    emscripten_set_main_loop_arg(frame, b, 0, 0);
    if (fast) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
}

}  // namespace backends
