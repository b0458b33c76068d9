// The game's executable: reads the options, then hands over to the runner
// of the platform (runners/: headless, a window, a browser page).
//
//   quorvelchef [--headless] [--script FILE] [--size WxH] [--trace]
//               [--data-dir DIR] [--store-url URL] [--assets DIR]
//               [--verbose] [--version] [--frame-stats FILE] [--unpaced]
//   quorvelchef --headless --monkey SEED [--events N] [--start CLASS]
#include "app/PlayScript.h"
#include "app/StoreLink.h"
#include "engine/Log.h"
#include "runners/Runner.h"
#include "version.h"

#include <getopt.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The text is kept by hand apart from kLongOptions, so an option added there needs its line here
// too. It goes to stdout, while the error messages go to stderr.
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

// Splits at the first x and reads a number on each side: "1334x750" has its x at index 4 and gives
// 1334 and 750. Both outputs are written only after every check has passed, so a refused size
// leaves the caller's values as they were.
bool parseSize(const std::string& s, int* w, int* h) {
    const auto x = s.find('x');
    if (x == std::string::npos) {
        return false;
    }
    char* end = nullptr;
    const long ww = std::strtol(s.c_str(), &end, 10);
    // The first number must stop exactly at the x, so "13a4x750" fails here. "x750" gets past,
    // since no digits were read and the x is at index 0, but its width of 0 is refused below.
    if (end != s.c_str() + x) {
        return false;
    }
    const long hh = std::strtol(s.c_str() + x + 1, &end, 10);
    // "1334x" reads no second number and fails as height 0; "1334x750px" fails on the leftover
    // text. A number too large for long is clamped by strtol and so still exceeds 16384.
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
    // Numbering starts above every character code, so no id can be mistaken for 'h', 'V', ':' or
    // '?'. kHeadless must stay the first: parseArgs tests for a long option's id with >=
    // kHeadless.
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

// The fourth field is what getopt_long returns for the option. The row of nulls ends the table and
// must stay last. The two page-only rows exist just in the browser build; elsewhere their names
// are unknown options, although the switch still has their cases.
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
    // The digits are checked first because strtoull itself accepts leading blanks and a sign, and
    // would turn "-1" into 18446744073709551615.
    const std::string v = text;
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // strtoull reports overflow through errno and never clears it, so an older error would
    // otherwise look like one here. 18446744073709551615 passes, one more fails.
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
    // The leading colon in ":hV" makes a missing value come back as ':' instead of '?', which lets
    // the two cases have different messages.
    while ((id = getopt_long(argc, argv, ":hV", kLongOptions, &index)) != -1) {
        // This is the full name from the table even when an abbreviation was typed, so a bad "--ev
        // x" is reported as --events. It is null for the short options.
        const char* name = index >= 0 ? kLongOptions[index].name : nullptr;
        // getopt_long sets index only for long options; without the reset a short option would
        // pick up the name of the long one before it.
        index = -1;
        std::uint64_t count = 0;
        switch (id) {
            // Help and version end the run at once, so options after them are not looked at, while
            // a bad one before them has already returned 2.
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
                // A seed may use all 64 bits, but the number of events is kept in a long, so
                // --events is held to LONG_MAX as well.
                if (!parseCount(optarg, &count) || (id == kEvents && count > LONG_MAX)) {
                    std::fprintf(stderr, "quorvelchef: --%s takes a whole number\n", name);
                    return 2;
                }
                // Only --monkey turns random play on. The other monkey options just fill in
                // monkeyOptions, in whatever order they are given.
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
                // A value can only be missing when the option is the last word, and optind has
                // already moved past it, so the word before optind is the option as typed.
                std::fprintf(stderr, "quorvelchef: %s needs a value\n", argv[optind - 1]);
                return 2;
            default:
                // For a value given to a flag, as in --headless=1, optopt holds that flag's id,
                // which is 256 or more.
                if (optopt >= kHeadless) {
                    std::fprintf(stderr, "quorvelchef: %s takes no value\n", argv[optind - 1]);
                } else {
                    // Unknown, or an abbreviation of more than one option.
                    std::fprintf(stderr, "quorvelchef: unknown option %s (try --help)\n", argv[optind - 1]);
                }
                return 2;
        }
    }
    // getopt_long moves words that are not options behind the others, so the first stray word is
    // found here after all options have been read.
    if (optind < argc) {
        std::fprintf(stderr, "quorvelchef: unexpected argument %s (try --help)\n", argv[optind]);
        return 2;
    }
    return -1;
}

// A folder holding the title's background is an assets folder.
bool isAssetsFolder(const std::filesystem::path& dir) {
    // With an error code the check does not throw for a missing or unreadable path; it simply
    // answers false.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "bg1.png", ec);
}

// --assets, else assets/ beside the executable, else ../share/quorvelchef
// or ../share/games/quorvelchef (an installed game). Empty, after one error
// line, when there is none.
std::string assetRoot(const Options& o, const char* argv0) {
    // A folder given with --assets is final: if it fails the check, the default places are not
    // tried.
    if (!o.assets.empty()) {
        if (isAssetsFolder(o.assets)) {
            return o.assets;
        }
        std::fprintf(stderr, "quorvelchef: %s is not an assets folder (no bg1.png in it)\n",
                     o.assets.c_str());
        return {};
    }
    std::error_code ec;
    // On Linux this link names the running program's real file, whatever the working directory and
    // however the program was started. Where it can't be read, argv[0] is resolved instead.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec);
    }
    // For /usr/games/quorvelchef the candidates are /usr/games/assets, /usr/share/quorvelchef and
    // /usr/share/games/quorvelchef.
    const std::filesystem::path dir = exe.parent_path();
    // Beside the program (the build tree), an installed prefix's share/, and
    // a Debian package's /usr/games with /usr/share/games.
    const std::filesystem::path candidates[] = {
        dir / "assets", (dir / ".." / "share" / "quorvelchef").lexically_normal(),
        (dir / ".." / "share" / "games" / "quorvelchef").lexically_normal()};
    // The first match wins, so an assets folder beside the program goes before an installed one.
    for (const auto& c : candidates) {
        if (isAssetsFolder(c)) {
            return c.string();
        }
    }
    std::fprintf(stderr, "quorvelchef: no assets folder in %s, %s or %s (give one with --assets DIR)\n",
                 candidates[0].c_str(), candidates[1].c_str(), candidates[2].c_str());
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // The environment is read before the arguments, so --verbose overrides QCHEF_LOG. A bad value
    // costs only a message and the game still starts.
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
    // Zero is a finished run too (help, version), so the test is for anything but -1.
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
        // Without --script the runners get a null pointer instead of an empty script.
        script.reset();
    }
    const std::string assets = assetRoot(o, argv[0]);
    // assetRoot has already printed the reason, so only the exit status is left to give.
    if (assets.empty()) {
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // The page runner takes over the script. The headless and window runners below only borrow it,
    // and main keeps it alive until they return.
    return runInPage(o, assets, std::move(script));
#else
    // Random play is chosen before the headless or window question and is not handed the script,
    // even if one was loaded.
    if (o.monkey) {
        return runRandomPlayer(o, assets);
    }
    return o.headless ? runHeadless(o, assets, script.get()) : runWindowed(o, assets, script.get());
#endif
}
