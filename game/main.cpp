// The game's executable: a window, or headless for play scripts.
//
//   quorvelchef [--headless] [--script FILE] [--size WxH] [--trace]
//               [--data-dir DIR] [--store-url URL] [--assets DIR]
//               [--verbose] [--version] [--frame-stats FILE] [--unpaced]
//   quorvelchef --headless --monkey SEED [--events N] [--start CLASS]
#include "app/Application.h"
#include "app/FrameStats.h"
#include "app/GameState.h"
#include "app/Monkey.h"
#include "app/PlayScript.h"
#include "app/StoreLink.h"
#include "backends/headless/HeadlessPlatform.h"
#ifdef QCHEF_WITH_SDL2
#include "backends/sdl2/Sdl2Platform.h"
#endif
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "shared/HostBridge.h"
#include "version.h"

#ifdef __EMSCRIPTEN__
#include "backends/sdl2/BrowserLoop.h"

#include <emscripten.h>
#endif

#include <getopt.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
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
    std::string frameStats;
    bool unpaced = false;
    // Random play.
    bool monkey = false;
    MonkeyOptions monkeyOptions;
    std::string start;
    bool fast = false;      // in a browser: frames as fast as it goes
    bool standIns = false;  // in a browser: the ad stand-ins of the desktop
};

void printHelp() {
    std::puts(
        "Usage: quorvelchef [options]\n"
        "\n"
        "Each option's value may also follow an equals sign (--size=1334x750).\n"
        "\n"
        "  --script FILE     play the script FILE after launch (see docs/play-scripts.md)\n"
        "  --headless        no window and no sound device; frames of 1/60 s, as fast as possible\n"
        "  --size WxH        the screen size in pixels that launch reads (default 1024x768)\n"
        "  --trace           print one line per scene change, sound, host call, setting write and URL\n"
        "  --data-dir DIR    keep the stored settings in DIR\n"
        "  --store-url URL   the developer page the more-apps buttons open\n"
        "  --assets DIR      read pictures, particles and sounds from DIR\n"
        "                    (default: assets/ beside the program, then ../share/quorvelchef,\n"
        "                    then ../share/games/quorvelchef)\n"
        "  --verbose         also print the debug lines (as QCHEF_LOG=debug does)\n"
        "  -V, --version     print the version\n"
        "  --frame-stats FILE  write each scene's frame times (update and draw) to FILE;\n"
        "                    headless, every frame is then drawn as in a window\n"
        "  --unpaced         in a window, run frames as fast as the machine goes\n"
        "  --start CLASS     start in the screen or view CLASS instead of the title\n"
        "  --monkey SEED     (with --headless) random play from SEED; a failure is written as a play script\n"
        "  --events N        number of random events (default 10000)\n"
        "  --monkey-script FILE  where the failure's play script goes (default monkey-SEED.play)\n"
        "  --known-faults    report input left off by a replaced scene, switch it on and go on\n"
        "  -h, --help        show this text");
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

// The long options; each value-taking one also reads --name=value, and a
// unique abbreviation stands for the whole name (getopt_long's rules).
enum OptionId {
    kHeadless = 256,
    kTrace,
    kScript,
    kSize,
    kDataDir,
    kStoreUrl,
    kAssets,
    kVerbose,
    kFrameStats,
    kUnpaced,
    kStart,
    kMonkey,
    kEvents,
    kMonkeyScript,
    kKnownFaults,
    kFast,
    kStandIns,
};

const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"headless", no_argument, nullptr, kHeadless},
    {"trace", no_argument, nullptr, kTrace},
    {"script", required_argument, nullptr, kScript},
    {"size", required_argument, nullptr, kSize},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"store-url", required_argument, nullptr, kStoreUrl},
    {"assets", required_argument, nullptr, kAssets},
    {"verbose", no_argument, nullptr, kVerbose},
    {"frame-stats", required_argument, nullptr, kFrameStats},
    {"unpaced", no_argument, nullptr, kUnpaced},
    {"start", required_argument, nullptr, kStart},
    {"monkey", required_argument, nullptr, kMonkey},
    {"events", required_argument, nullptr, kEvents},
    {"monkey-script", required_argument, nullptr, kMonkeyScript},
    {"known-faults", no_argument, nullptr, kKnownFaults},
#ifdef __EMSCRIPTEN__
    {"fast", no_argument, nullptr, kFast},
    {"stand-ins", no_argument, nullptr, kStandIns},
#endif
    {nullptr, 0, nullptr, 0},
};

// A whole number without sign that fits 64 bits.
bool parseCount(const char* text, std::uint64_t* out) {
    const std::string v = text;
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    *out = std::strtoull(v.c_str(), nullptr, 10);
    return errno == 0;
}

// Returns -1 to go on, else the exit status.
int parseArgs(int argc, char** argv, Options* o) {
    opterr = 0;  // the messages below say it in the game's words
    optind = 1;
    int id = 0;
    int index = -1;
    while ((id = getopt_long(argc, argv, ":hV", kLongOptions, &index)) != -1) {
        const char* name = index >= 0 ? kLongOptions[index].name : nullptr;
        index = -1;
        std::uint64_t count = 0;
        switch (id) {
            case 'h':
                printHelp();
                return 0;
            case 'V':
                std::printf("quorvelchef %s\n", kVersion);
                return 0;
            case kVerbose:
                engine::setLogLevel(engine::LogLevel::Debug);
                break;
            case kHeadless:
                o->headless = true;
                break;
            case kFast:
                o->fast = true;
                break;
            case kStandIns:
                o->standIns = true;
                break;
            case kTrace:
                o->trace = true;
                break;
            case kScript:
                o->script = optarg;
                break;
            case kSize:
                if (!parseSize(optarg, &o->width, &o->height)) {
                    std::fprintf(stderr, "quorvelchef: --size takes WxH, for example 1334x750\n");
                    return 2;
                }
                break;
            case kDataDir:
                o->dataDir = optarg;
                break;
            case kStoreUrl:
                setStoreUrl(optarg);
                break;
            case kAssets:
                o->assets = optarg;
                break;
            case kFrameStats:
                o->frameStats = optarg;
                break;
            case kUnpaced:
                o->unpaced = true;
                break;
            case kStart:
                o->start = optarg;
                break;
            case kMonkey:
            case kEvents:
                if (!parseCount(optarg, &count) || (id == kEvents && count > LONG_MAX)) {
                    std::fprintf(stderr, "quorvelchef: --%s takes a whole number\n", name);
                    return 2;
                }
                if (id == kMonkey) {
                    o->monkey = true;
                    o->monkeyOptions.seed = count;
                } else {
                    o->monkeyOptions.events = static_cast<long>(count);
                }
                break;
            case kMonkeyScript:
                o->monkeyOptions.scriptPath = optarg;
                break;
            case kKnownFaults:
                o->monkeyOptions.knownFaults = true;
                break;
            case ':':
                std::fprintf(stderr, "quorvelchef: %s needs a value\n", argv[optind - 1]);
                return 2;
            default:
                if (optopt >= kHeadless) {
                    std::fprintf(stderr, "quorvelchef: %s takes no value\n", argv[optind - 1]);
                } else {
                    // Unknown, or an abbreviation of more than one option.
                    std::fprintf(stderr, "quorvelchef: unknown option %s (try --help)\n", argv[optind - 1]);
                }
                return 2;
        }
    }
    if (optind < argc) {
        std::fprintf(stderr, "quorvelchef: unexpected argument %s (try --help)\n", argv[optind]);
        return 2;
    }
    return -1;
}

// A folder holding the title's background is an assets folder.
bool isAssetsFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "bg1.png", ec);
}

// --assets, else assets/ beside the executable, else ../share/quorvelchef
// or ../share/games/quorvelchef (an installed game). Empty, after one error
// line, when there is none.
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
    // Beside the program (the build tree), an installed prefix's share/, and
    // a Debian package's /usr/games with /usr/share/games.
    const std::filesystem::path candidates[] = {
        dir / "assets", (dir / ".." / "share" / "quorvelchef").lexically_normal(),
        (dir / ".." / "share" / "games" / "quorvelchef").lexically_normal()};
    for (const auto& c : candidates) {
        if (isAssetsFolder(c)) {
            return c.string();
        }
    }
    std::fprintf(stderr, "quorvelchef: no assets folder in %s, %s or %s (give one with --assets DIR)\n",
                 candidates[0].c_str(), candidates[1].c_str(), candidates[2].c_str());
    return {};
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
    // Measured frames are drawn as in a window, so pictures decode as there.
    platform.setDecodesAhead(!o.frameStats.empty());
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
    if (!o.start.empty() && !startAtClass(o.start)) {
        return 2;
    }
    FrameStatsFile stats(o.frameStats);
    auto step = [&](engine::MainLoop& loop) {
        return stats ? stats->measuredStep(loop, engine) : loop.stepOne();
    };
    if (!script) {
        // Nothing to play: show that launch works and stop.
        engine::MainLoop loop(engine);
        for (int i = 0; i < 60; ++i) {
            step(loop);
        }
        return stats.finish(0);
    }
    ScriptRunner runner(*script, engine,
                        [&](const std::string& path) { return platform.saveFrame(engine, path); });
    engine::MainLoop loop(engine, [&](engine::Engine&) { return runner.beforeStep(); });
    while (step(loop) > 0) {
    }
    if (engine.scenes().hasEnded()) {
        runner.gameEnded();
    }
    if (runner.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", runner.message().c_str());
    }
    return stats.finish(runner.exitCode());
}

// Pictures decode the same every time: later games of random play reuse
// the first decoding of each file's bytes.
struct DecodeOncePlatform : backends::HeadlessPlatform {
    bool decodeImage(const std::vector<std::uint8_t>& bytes, engine::ImageData& out) override {
        static std::mutex guard;  // a decoding worker may call too
        static std::map<std::vector<std::uint8_t>, engine::ImageData> decoded;
        {
            std::lock_guard<std::mutex> lock(guard);
            const auto it = decoded.find(bytes);
            if (it != decoded.end()) {
                out = it->second;
                return true;
            }
        }
        if (!backends::HeadlessPlatform::decodeImage(bytes, out)) {
            return false;
        }
        std::lock_guard<std::mutex> lock(guard);
        decoded.emplace(bytes, out);
        return true;
    }
};

// A fresh headless game for each life and trial of random play.
struct HeadlessWorld : MonkeyWorld {
    explicit HeadlessWorld(const std::string& assets) : game(platform) {
        game.setAssetRoot(assets);
        game.setHost(std::make_unique<HeadlessHostBridge>());
        resetGameState();
        (void)app.applicationDidFinishLaunching();
    }
    engine::Engine& engine() override { return game; }
    DecodeOncePlatform platform;
    engine::Engine game;
    Application app;
};

#endif

#ifndef QCHEF_WITH_SDL2
int runWindowed(const Options& /*o*/, const std::string& /*assets*/, const PlayScript* /*script*/) {
    std::fprintf(stderr,
                 "quorvelchef: built without SDL2 (QCHEF_WITH_SDL2=OFF): no window; use --headless\n");
    return 1;
}
#else
// The game in a window (or on the browser's canvas) with the desktop's host.
struct WindowedGame {
    backends::Sdl2Platform platform;
    std::unique_ptr<engine::Engine> engine;
    DesktopHostBridge* host = nullptr;
    std::unique_ptr<Application> app;
    std::unique_ptr<backends::HeadlessPlatform> shots;
    std::unique_ptr<ScriptRunner> runner;
    int failStatus = 1;  // the exit status when start() fails

    // Which host answers the game's calls: the desktop's labelled stand-in
    // boards, a web page's (no ads: see PageHostBridge) or none at all, as
    // the headless one.
    enum class Host { StandIns, Page, Silent };

    // Opens the window and launches; false (with a message) when it cannot.
    bool start(const Options& o, const std::string& assets, const PlayScript* script, Host hostKind) {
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
        platform.onBackground = [this] { app->applicationDidEnterBackground(); };
        platform.onForeground = [this] { app->applicationWillEnterForeground(); };
        if (!app->applicationDidFinishLaunching()) {
            std::fprintf(stderr, "quorvelchef: the title screen could not be built\n");
            return false;
        }
        if (!o.start.empty() && !startAtClass(o.start)) {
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
WindowedGame* g_page = nullptr;

// Tells the page that the game stopped: its exit status, whether a play
// script ran and the runner's message (empty on success).
void reportToPage(int status, bool scripted, const std::string& message) {
    EM_ASM({ Module.qchefStopped($0, $1, UTF8ToString($2)); }, status, scripted ? 1 : 0, message.c_str());
}

// The page's game outlives main(): the browser calls its frames.
int runInPage(const Options& o, const std::string& assets, std::unique_ptr<PlayScript> script) {
    auto* game = new WindowedGame;
    // A web page has no ad network; its stand-in boards only when asked for
    // (for tests). A play script's moves are made for the headless host.
    using Host = WindowedGame::Host;
    const Host host = o.standIns ? Host::StandIns : script ? Host::Silent : Host::Page;
    if (!game->start(o, assets, script.get(), host)) {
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
#endif  // QCHEF_WITH_SDL2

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
    if (assets.empty()) {
        return 2;
    }
#ifdef __EMSCRIPTEN__
    return runInPage(o, assets, std::move(script));
#else
    if (o.monkey) {
        if (!o.headless || !o.script.empty()) {
            std::fprintf(stderr, "quorvelchef: --monkey runs with --headless and without --script\n");
            return 2;
        }
        o.monkeyOptions.start = o.start;
        o.monkeyOptions.makeWorld = [&] { return std::make_unique<HeadlessWorld>(assets); };
        return runMonkey(o.monkeyOptions);
    }
    return o.headless ? runHeadless(o, assets, script.get()) : runWindowed(o, assets, script.get());
#endif
}
