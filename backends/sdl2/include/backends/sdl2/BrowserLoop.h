// The main loop in a web browser: the browser calls one frame at a time
// (each animation frame, or as fast as it goes), never a blocking loop.
#pragma once

#include "engine/MainLoop.h"

#include <functional>

namespace engine {
class Engine;
}

namespace backends {

class Sdl2Platform;

/// Hands the frames to the browser and returns at once. Each frame polls
/// input, steps (the frames due by real time; with fast, as many frames as
/// fit in a short slice of the browser's time) and draws. onStop runs once
/// when the game ends or beforeStep returns false; the loop is then gone.
void runInBrowser(Sdl2Platform& platform, engine::Engine& engine, engine::MainLoop::BeforeStep beforeStep,
                  bool fast, std::function<void()> onStop);

}  // namespace backends
