// The game's executable: a window, or headless for play scripts.
//
//   quorvelchef [--headless] [--script FILE] [--size WxH] [--trace]
//               [--data-dir DIR] [--store-url URL] [--assets DIR]
#include "app/Application.h"
#include "app/GameState.h"
#include "app/PlayScript.h"
#include "app/StoreLink.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/sdl2/Sdl2Platform.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "shared/HostBridge.h"

#ifdef __EMSCRIPTEN__
#include "backends/sdl2/BrowserLoop.h"

#include <emscripten.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct Options {
    bool headless = false;
    bool trace = false;
    std::string script;
    int width = 1024;
    int height = 768;
    std::string dataDir;
    std::string assets;
    bool fast = false;  // in a browser: frames as fast as it goes
};

void printHelp() {
    std::puts(
        "Usage: quorvelchef [options]\n"
        "\n"
        "  --script FILE     play the script FILE after launch (see docs/play-scripts.md)\n"
        "  --headless        no window and no sound device; frames of 1/60 s, as fast as possible\n"
        "  --size WxH        the screen size in pixels that launch reads (default 1024x768)\n"
        "  --trace           print one line per scene change, sound, host call, setting write and URL\n"
        "  --data-dir DIR    keep the stored settings in DIR\n"
        "  --store-url URL   the developer page the more-apps buttons open\n"
        "  --assets DIR      read pictures, particles and sounds from DIR\n"
        "  --help            show this text");
}

bool parseSize(const std::string& s, int* w, int* h) {
    const auto x = s.find('x');
    if (x == std::string::npos) {
        return false;
    }
    char* end = nullptr;
    const long ww = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) {
        return false;
    }
    const long hh = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0' || ww <= 0 || hh <= 0 || ww > 16384 || hh > 16384) {
        return false;
    }
    *w = static_cast<int>(ww);
    *h = static_cast<int>(hh);
    return true;
}

// Returns -1 to go on, else the exit status.
int parseArgs(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quorvelchef: %s needs a value\n", a.c_str());
                return false;
            }
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            printHelp();
            return 0;
        } else if (a == "--headless") {
            o->headless = true;
#ifdef __EMSCRIPTEN__
        } else if (a == "--fast") {
            o->fast = true;
#endif
        } else if (a == "--trace") {
            o->trace = true;
        } else if (a == "--script") {
            if (!value(&o->script))
                return 2;
        } else if (a == "--size") {
            if (!value(&v) || !parseSize(v, &o->width, &o->height)) {
                std::fprintf(stderr, "quorvelchef: --size takes WxH, for example 1334x750\n");
                return 2;
            }
        } else if (a == "--data-dir") {
            if (!value(&o->dataDir))
                return 2;
        } else if (a == "--store-url") {
            if (!value(&v))
                return 2;
            setStoreUrl(v);
        } else if (a == "--assets") {
            if (!value(&o->assets))
                return 2;
        } else {
            std::fprintf(stderr, "quorvelchef: unknown option %s (try --help)\n", a.c_str());
            return 2;
        }
    }
    return -1;
}

std::string assetRoot(const Options& o, const char* argv0) {
    if (!o.assets.empty()) {
        return o.assets;
    }
    // Next to the executable (an installed game), else the source tree's.
    std::error_code ec;
    const auto beside =
        std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec).parent_path() / "assets";
    if (!ec && std::filesystem::exists(beside / "bg1.png")) {
        return beside.string();
    }
    return QCHEF_ASSET_DIR;
}

void printTrace(const engine::TraceEvent& e) {
    std::printf("%.3f %s %s\n", e.time, e.kind.c_str(), e.text.c_str());
    std::fflush(stdout);
}

#ifndef __EMSCRIPTEN__
int runHeadless(const Options& o, const std::string& assets, const PlayScript* script) {
    backends::HeadlessPlatform platform;
    platform.setScreenSize(o.width, o.height);
    if (!o.dataDir.empty()) {
        platform.setDataDir(o.dataDir);
    }
    engine::Engine engine(platform);
    engine.setAssetRoot(assets);
    engine.setHost(std::make_unique<HeadlessHostBridge>());
    if (o.trace) {
        engine.trace().setListener(printTrace);
    }
    resetGameState();
    Application app;
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "quorvelchef: the title screen could not be built\n");
        return 1;
    }
    if (!script) {
        // Nothing to play: show that launch works and stop.
        backends::HeadlessPlatform::stepFrames(engine, 60);
        return 0;
    }
    ScriptRunner runner(*script, engine,
                        [&](const std::string& path) { return platform.saveFrame(engine, path); });
    engine::MainLoop loop(engine, [&](engine::Engine&) { return runner.beforeStep(); });
    while (loop.stepOne() > 0) {
    }
    if (engine.scenes().hasEnded()) {
        runner.gameEnded();
    }
    if (runner.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", runner.message().c_str());
    }
    return runner.exitCode();
}

#endif

// The game in a window (or on the browser's canvas) with the desktop's host.
struct WindowedGame {
    backends::Sdl2Platform platform;
    std::unique_ptr<engine::Engine> engine;
    DesktopHostBridge* host = nullptr;
    std::unique_ptr<Application> app;
    std::unique_ptr<backends::HeadlessPlatform> shots;
    std::unique_ptr<ScriptRunner> runner;

    // Opens the window and launches; false (with a message) when it cannot.
    // Without standIns the host answers nothing, as the headless one.
    bool start(const Options& o, const std::string& assets, const PlayScript* script, bool standIns) {
        if (!o.dataDir.empty()) {
            platform.setDataDir(o.dataDir);
        }
        platform.setScreenSizeOverride(o.width, o.height);
        if (!platform.open(Application::kWindowName, 1024, 768)) {
            std::fprintf(stderr, "quorvelchef: no window could be opened (try --headless)\n");
            return false;
        }
        engine = std::make_unique<engine::Engine>(platform);
        engine->setAssetRoot(assets);
        if (standIns) {
            auto desktopHost = std::make_unique<DesktopHostBridge>();
            host = desktopHost.get();
            engine->setHost(std::move(desktopHost));
        } else {
            engine->setHost(std::make_unique<HeadlessHostBridge>());
        }
        if (o.trace) {
            engine->trace().setListener(printTrace);
        }
        resetGameState();
        app = std::make_unique<Application>();
        platform.onBackground = [this] { app->applicationDidEnterBackground(); };
        platform.onForeground = [this] { app->applicationWillEnterForeground(); };
        if (!app->applicationDidFinishLaunching()) {
            std::fprintf(stderr, "quorvelchef: the title screen could not be built\n");
            return false;
        }
        if (script) {
            runner = std::make_unique<ScriptRunner>(*script, *engine, [this](const std::string& path) {
                // Shots come from an offscreen copy of the frame.
                if (!shots) {
                    shots = std::make_unique<backends::HeadlessPlatform>();
                }
                return shots->saveFrame(*engine, path);
            });
        }
        return true;
    }

    bool beforeStep() {
        if (host != nullptr) {
            host->poll();
        }
        return !runner || runner->beforeStep();
    }

    // The exit status once the loop is over.
    int finish() {
        if (!runner) {
            return 0;
        }
        if (engine->scenes().hasEnded()) {
            runner->gameEnded();
        }
        if (runner->exitCode() != 0) {
            std::fprintf(stderr, "%s\n", runner->message().c_str());
        }
        return runner->exitCode();
    }
};

#ifndef __EMSCRIPTEN__
int runWindowed(const Options& o, const std::string& assets, const PlayScript* script) {
    WindowedGame game;
    if (!game.start(o, assets, script, true)) {
        return 1;
    }
    game.platform.run(*game.engine, [&](engine::Engine&) { return game.beforeStep(); });
    return game.finish();
}

#else
WindowedGame* g_page = nullptr;

// Tells the page that the game stopped: its exit status, whether a play
// script ran and the runner's message (empty on success).
void reportToPage(int status, bool scripted, const std::string& message) {
    EM_ASM({ Module.qchefStopped($0, $1, UTF8ToString($2)); }, status, scripted ? 1 : 0, message.c_str());
}

// The page's game outlives main(): the browser calls its frames.
int runInPage(const Options& o, const std::string& assets, std::unique_ptr<PlayScript> script) {
    auto* game = new WindowedGame;
    // A play script's moves are made for the headless host: no ad stand-ins.
    if (!game->start(o, assets, script.get(), script == nullptr)) {
        delete game;
        reportToPage(1, script != nullptr, "the game could not start");
        return 1;
    }
    g_page = game;
    backends::runInBrowser(
        game->platform, *game->engine, [game](engine::Engine&) { return game->beforeStep(); }, o.fast,
        [game, s = script.release()] {
            const int status = game->finish();
            const bool scripted = game->runner != nullptr;
            const std::string message = scripted ? game->runner->message() : std::string();
            g_page = nullptr;
            delete game;
            delete s;
            reportToPage(status, scripted, message);
        });
    return 0;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The browser's back gesture: the page turns it into the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void qchef_back() {
    if (g_page != nullptr) {
        g_page->engine->input().queueKey(engine::KeyCode::Back);
    }
}
#endif

int main(int argc, char** argv) {
    Options o;
    const int early = parseArgs(argc, argv, &o);
    if (early >= 0) {
        return early;
    }
    auto script = std::make_unique<PlayScript>();
    if (!o.script.empty()) {
        std::string error;
        if (!script->load(o.script, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
#ifdef __EMSCRIPTEN__
            reportToPage(2, true, error);
#endif
            return 2;
        }
    } else {
        script.reset();
    }
    const std::string assets = assetRoot(o, argv[0]);
#ifdef __EMSCRIPTEN__
    return runInPage(o, assets, std::move(script));
#else
    return o.headless ? runHeadless(o, assets, script.get()) : runWindowed(o, assets, script.get());
#endif
}
