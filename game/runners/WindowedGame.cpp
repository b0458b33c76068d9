// The window's and the page's game: launch, the host, the play script.
#ifdef QCHEF_WITH_SDL2
#include "runners/WindowedGame.h"

#include "app/GameState.h"
#include "app/SceneRouter.h"

#include <cstdio>
#include <filesystem>

// Brings the game up on an SDL2 platform and gives its runner two hooks for the loop. start() goes
// in order of need: window, engine on that platform, host, application, then the script runner if
// there is a script. The loop calls beforeStep() ahead of each frame, and finish() turns the
// script's outcome into the exit status afterwards. The runner pointer marks a scripted game
// throughout.
bool WindowedGame::start(const Options& o, const std::string& assets, const PlayScript* script,
                         Host hostKind) {
    if (!o.dataDir.empty()) {
        platform.setDataDir(o.dataDir);
    }
    platform.setScreenSizeOverride(o.width, o.height);
    platform.setUnpaced(o.unpaced);
    if (!platform.open(Application::kWindowName, 1024, 768)) {
        if (platform.noDisplay()) {
            std::fprintf(stderr,
                         "quorvelchef: no display to show the game on (DISPLAY and WAYLAND_DISPLAY "
                         "name none that answers); --headless plays without one\n");
            // Status 2 tells a missing display apart from the other failures, which keep the
            // default 1; runWindowed() returns it as the exit status.
            failStatus = 2;
        } else {
            std::fprintf(stderr, "quorvelchef: no window could be opened (%s); try --headless\n",
                         platform.openError().c_str());
        }
        return false;
    }
    engine = std::make_unique<engine::Engine>(platform);
    engine->setAssetRoot(assets);
#ifndef __EMSCRIPTEN__
    // The game's own picture, also installed as the program's icon.
    platform.setWindowIcon((std::filesystem::path(assets) / "app_icon.png").string());
    platform.setFullscreen(engine->settings().getBool(backends::Sdl2Platform::kFullscreenKey));
#endif
    if (hostKind == Host::StandIns) {
        auto desktopHost = std::make_unique<DesktopHostBridge>();
        host = desktopHost.get();
        engine->setHost(std::move(desktopHost));
    } else if (hostKind == Host::Page) {
        engine->setHost(std::make_unique<PageHostBridge>());
    } else {
        engine->setHost(std::make_unique<HeadlessHostBridge>());
    }
    if (o.trace) {
        engine->trace().setListener(printTrace);
    }
    resetGameState();
    if (!script) {
        // Real play: a child cannot learn the gate's sums by heart.
        seedGateSums(launchEntropy());
    }
    app = std::make_unique<Application>();
    // Both callbacks reach the application through this object, so they are set once app exists.
    platform.onBackground = [this] { app->applicationDidEnterBackground(); };
    platform.onForeground = [this] { app->applicationWillEnterForeground(); };
    if (!app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "quorvelchef: the title screen could not be built\n");
        return false;
    }
    if (!o.start.empty() && !SceneRouter::startAtClass(o.start)) {
        return false;
    }
    if (script) {
        runner = std::make_unique<ScriptRunner>(*script, *engine, [this](const std::string& path) {
            // Shots come from an offscreen copy of the frame.
            if (!shots) {
                // Made at the first shot and kept for later ones.
                shots = std::make_unique<backends::HeadlessPlatform>();
            }
            return shots->saveFrame(*engine, path);
        });
    }
    return true;
}

bool WindowedGame::beforeStep() {
    if (host != nullptr) {
        host->poll();
    }
    // Without a script the answer is always true, so this hook never ends real play.
    return !runner || runner->beforeStep();
}

int WindowedGame::finish() {
    if (!runner) {
        return 0;
    }
    // The runner must hear that the game ended before its exit code is read below.
    if (engine->scenes().hasEnded()) {
        runner->gameEnded();
    }
    if (runner->exitCode() != 0) {
        std::fprintf(stderr, "%s\n", runner->message().c_str());
    }
    return runner->exitCode();
}
#endif  // QCHEF_WITH_SDL2
