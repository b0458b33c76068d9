// The game's executable: a window, or headless for play scripts.
//
//   quorvelchef [--headless] [--script FILE] [--size WxH] [--trace]
//               [--data-dir DIR] [--store-url URL] [--assets DIR]
//               [--verbose] [--version]
#include "app/Application.h"
#include "app/GameState.h"
#include "app/PlayScript.h"
#include "app/StoreLink.h"
#include "backends/headless/HeadlessPlatform.h"
#ifdef QCHEF_WITH_SDL2
#include "backends/sdl2/Sdl2Platform.h"
#endif
#include "engine/Engine.h"
#include "engine/Log.h"
#include "shared/HostBridge.h"
#include "version.h"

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
        "                    (default: assets/ beside the program, then ../share/quorvelchef)\n"
        "  --verbose         also print the debug lines (as QCHEF_LOG=debug does)\n"
        "  --version         print the version\n"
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
        } else if (a == "--version") {
            std::printf("quorvelchef %s\n", kVersion);
            return 0;
        } else if (a == "--verbose") {
            engine::setLogLevel(engine::LogLevel::Debug);
        } else if (a == "--headless") {
            o->headless = true;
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

// A folder holding the title's background is an assets folder.
bool isAssetsFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "bg1.png", ec);
}

// --assets, else assets/ beside the executable, else ../share/quorvelchef
// (an installed game). Empty, after one error line, when there is none.
std::string assetRoot(const Options& o, const char* argv0) {
    if (!o.assets.empty()) {
        if (isAssetsFolder(o.assets)) {
            return o.assets;
        }
        std::fprintf(stderr, "quorvelchef: %s is not an assets folder (no bg1.png in it)\n",
                     o.assets.c_str());
        return {};
    }
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec);
    }
    const std::filesystem::path dir = exe.parent_path();
    const std::filesystem::path candidates[] = {dir / "assets",
                                                (dir / ".." / "share" / "quorvelchef").lexically_normal()};
    for (const auto& c : candidates) {
        if (isAssetsFolder(c)) {
            return c.string();
        }
    }
    std::fprintf(stderr, "quorvelchef: no assets folder in %s or %s (give one with --assets DIR)\n",
                 candidates[0].c_str(), candidates[1].c_str());
    return {};
}

void printTrace(const engine::TraceEvent& e) {
    std::printf("%.3f %s %s\n", e.time, e.kind.c_str(), e.text.c_str());
    std::fflush(stdout);
}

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
    while (runner.beforeStep()) {
        engine.step(backends::HeadlessPlatform::kFrameSeconds);
        if (engine.scenes().hasEnded()) {
            runner.gameEnded();
            break;
        }
    }
    if (runner.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", runner.message().c_str());
    }
    return runner.exitCode();
}

#ifndef QCHEF_WITH_SDL2
int runWindowed(const Options& /*o*/, const std::string& /*assets*/, const PlayScript* /*script*/) {
    std::fprintf(stderr,
                 "quorvelchef: built without SDL2 (QCHEF_WITH_SDL2=OFF): no window; use --headless\n");
    return 1;
}
#else
int runWindowed(const Options& o, const std::string& assets, const PlayScript* script) {
    backends::Sdl2Platform platform;
    if (!o.dataDir.empty()) {
        platform.setDataDir(o.dataDir);
    }
    platform.setScreenSizeOverride(o.width, o.height);
    if (!platform.open(Application::kWindowName, 1024, 768)) {
        std::fprintf(stderr, "quorvelchef: no window could be opened (try --headless)\n");
        return 1;
    }
    // The game's own picture, also installed as the program's icon.
    platform.setWindowIcon((std::filesystem::path(assets) / "app_icon.png").string());
    engine::Engine engine(platform);
    engine.setAssetRoot(assets);
    platform.setFullscreen(engine.settings().getBool(backends::Sdl2Platform::kFullscreenKey));
    auto host = std::make_unique<DesktopHostBridge>();
    DesktopHostBridge* desktopHost = host.get();
    engine.setHost(std::move(host));
    if (o.trace) {
        engine.trace().setListener(printTrace);
    }
    resetGameState();
    Application app;
    platform.onBackground = [&] { app.applicationDidEnterBackground(); };
    platform.onForeground = [&] { app.applicationWillEnterForeground(); };
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "quorvelchef: the title screen could not be built\n");
        return 1;
    }
    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<backends::HeadlessPlatform> shots;
    if (script) {
        runner = std::make_unique<ScriptRunner>(*script, engine, [&](const std::string& path) {
            // Shots come from an offscreen copy of the frame.
            if (!shots) {
                shots = std::make_unique<backends::HeadlessPlatform>();
            }
            return shots->saveFrame(engine, path);
        });
    }
    platform.run(engine, [&](engine::Engine&) {
        desktopHost->poll();
        return !runner || runner->beforeStep();
    });
    if (runner) {
        if (engine.scenes().hasEnded()) {
            runner->gameEnded();
        }
        if (runner->exitCode() != 0) {
            std::fprintf(stderr, "%s\n", runner->message().c_str());
        }
        return runner->exitCode();
    }
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (const char* level = std::getenv("QCHEF_LOG")) {
        engine::LogLevel l;
        if (engine::parseLogLevel(level, &l)) {
            engine::setLogLevel(l);
        } else {
            std::fprintf(stderr, "quorvelchef: QCHEF_LOG=%s is not debug, warning or error\n", level);
        }
    }
    Options o;
    const int early = parseArgs(argc, argv, &o);
    if (early >= 0) {
        return early;
    }
    PlayScript script;
    if (!o.script.empty()) {
        std::string error;
        if (!script.load(o.script, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    const std::string assets = assetRoot(o, argv[0]);
    if (assets.empty()) {
        return 2;
    }
    const PlayScript* s = o.script.empty() ? nullptr : &script;
    return o.headless ? runHeadless(o, assets, s) : runWindowed(o, assets, s);
}
