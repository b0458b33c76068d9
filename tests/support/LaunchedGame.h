// A game launched as on a device: the headless platform, the engine with the
// game's assets and host, and the application started (the title showing).
#pragma once

#include "app/Application.h"
#include "app/GameState.h"
#include "backends/headless/HeadlessPlatform.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "shared/HostBridge.h"

#include <memory>
#include <string>

namespace testing_support {

struct LaunchedGame {
    LaunchedGame() : game(platform) {
        game.setAssetRoot(QCHEF_ASSET_DIR);
        game.setHost(std::make_unique<HeadlessHostBridge>());
        resetGameState();
        (void)app.applicationDidFinishLaunching();
    }
    std::string sceneName() {
        engine::Scene* s = game.scenes().runningScene();
        return s ? s->getName() : std::string();
    }
    backends::HeadlessPlatform platform;
    engine::Engine game;
    Application app;
};

}  // namespace testing_support
