// The window platform on SDL's dummy video and audio drivers: it opens,
// pumps SDL events into engine input, steps, draws and ends.
// Index: the loop and input mapping; shots of a windowed engine; URLs; the
// screen size, window size and data folder; sounds on the dummy device;
// fitting the window, fullscreen and the icon.
#include "backends/sdl2/Sdl2Platform.h"
#include "Pictures.h"
#include "backends/headless/HeadlessPlatform.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// What InputLayer recorded, in order of arrival. Touches hold design coordinates, so the tests
// check the mapping from window to design as well.
struct Seen {
    std::vector<std::pair<TouchPhase, Vec2>> touches;
    std::vector<KeyCode> keys;
};

// Writes the input it receives into a Seen held by reference, so that Seen must outlive the layer
// and the engine that owns it.
struct InputLayer : Layer {
    explicit InputLayer(Seen& seen) {
        TouchOneByOne t;
        t.began = [&seen](const Touch& touch) {
            seen.touches.push_back({TouchPhase::Began, touch.designLocation});
            return true;
        };
        t.moved = [&seen](const Touch& touch) {
            seen.touches.push_back({TouchPhase::Moved, touch.designLocation});
        };
        t.ended = [&seen](const Touch& touch) {
            seen.touches.push_back({TouchPhase::Ended, touch.designLocation});
            // Letting go ends the scene manager, which is how the click test gets out of run()
            // before its step limit.
            Engine::get().scenes().end();
        };
        addTouchListener(t);
        KeyListener k;
        k.released = [&seen](KeyCode code) { seen.keys.push_back(code); };
        addKeyListener(k);
    }
};

// Each test gets a freshly opened platform and an empty Seen. The test body owns the engine from
// startEngine(), so it is destroyed before both of them.
struct Sdl2Smoke : ::testing::Test {
    static void SetUpTestSuite() {
        // SDL picks its drivers when its subsystems start, so these must be set before SetUp()
        // opens the platform. Nothing unsets them, so they hold for the rest of the process.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    backends::Sdl2Platform platform;
    Seen seen;

    void SetUp() override { ASSERT_TRUE(platform.open("Test window")); }

    // Puts an InputLayer into a running scene. It is the scene's only child added here, which is
    // why a later test finds it at getChildren()[0].
    std::unique_ptr<Engine> startEngine() {
        auto engine = std::make_unique<Engine>(platform);
        auto scene = Scene::create("Input");
        scene->addChild(std::make_unique<InputLayer>(seen));
        engine->scenes().runWithScene(std::move(scene));
        return engine;
    }

    static SDL_Event mouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
};

TEST_F(Sdl2Smoke, RunPumpsAClickIntoATouchAndEndsWhenTheSceneManagerEnds) {
    auto engine = startEngine();
    // With the screen as large as the 1024 x 768 design, one window pixel is one design point, and
    // the numbers below need no scaling.
    EXPECT_EQ(platform.screenSize(), (Size{1024, 768}));

    // A click at window pixel (256, 192): a quarter across, a quarter down.
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 256, 192);
    SDL_Event up = mouseButton(SDL_MOUSEBUTTONUP, 256, 192);
    // Both events are queued before the loop starts, so run() finds the press and the release by
    // pumping SDL's queue itself.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&up), 1);

    int steps = 0;
    // The limit of 600 turns a lost click into failed checks instead of an endless loop.
    const int status = platform.run(*engine, [&](Engine&) { return ++steps < 600; });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(engine->scenes().hasEnded());
    EXPECT_LT(steps, 600);
    EXPECT_GE(steps, 1);
    ASSERT_EQ(seen.touches.size(), 2u);
    EXPECT_EQ(seen.touches[0].first, TouchPhase::Began);
    EXPECT_FLOAT_EQ(seen.touches[0].second.x, 256);
    // SDL counts y down from the top and the engine counts it up from the bottom: 768 - 192 = 576.
    EXPECT_FLOAT_EQ(seen.touches[0].second.y, 576);
    EXPECT_EQ(seen.touches[1].first, TouchPhase::Ended);
}

TEST_F(Sdl2Smoke, BeforeStepReturningFalseEndsTheLoop) {
    auto engine = startEngine();
    int steps = 0;
    // The callback runs before each step. Its third call returns false, so the third step is not
    // made: three calls, two frames.
    platform.run(*engine, [&](Engine&) { return ++steps < 3; });
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(engine->frame(), 2u);
    EXPECT_FALSE(engine->scenes().hasEnded());
}

TEST_F(Sdl2Smoke, FingersKeysAndWindowStatesMapToTheEngine) {
    auto engine = startEngine();
    int background = 0, foreground = 0;
    platform.onBackground = [&] { ++background; };
    platform.onForeground = [&] { ++foreground; };

    // SDL gives finger positions as fractions of the window. (0.5, 0.25) becomes x = 0.5 * 1024 =
    // 512 and y = 768 - 0.25 * 768 = 576.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    auto key = [](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = sym;
        return e;
    };
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    SDL_Event touchMouse = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    touchMouse.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger: ignored

    const SDL_Event events[] = {
        finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
        touchMouse,
        finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),  // a second finger: ignored
        finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
        finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
        finger(SDL_FINGERUP, 7, 0.75f, 0.5f),
        key(SDLK_ESCAPE),
        key(SDLK_BACKSPACE),
        key(SDLK_a),
        window(SDL_WINDOWEVENT_MINIMIZED),
        window(SDL_WINDOWEVENT_MINIMIZED),
        window(SDL_WINDOWEVENT_RESTORED),
        window(SDL_WINDOWEVENT_RESTORED),  // after an un-maximise: no second hook call
    };
    for (const SDL_Event& e : events) {
        // An ignored event also returns true; false is kept for a request to quit, checked at the
        // end.
        EXPECT_TRUE(platform.handleEvent(*engine, e));
    }
    // The records are read only after a step, so the checks do not depend on whether input is
    // delivered at once or with the next step.
    engine->step(1.0 / 60);

    // Six pointer events went in and three came out: the two of finger 8 and the mouse copy leave
    // no trace.
    ASSERT_EQ(seen.touches.size(), 3u);
    EXPECT_EQ(seen.touches[0].first, TouchPhase::Began);
    EXPECT_EQ(seen.touches[0].second, (Vec2{512, 576}));
    EXPECT_EQ(seen.touches[1].first, TouchPhase::Moved);
    EXPECT_EQ(seen.touches[1].second, (Vec2{768, 384}));
    EXPECT_EQ(seen.touches[2].first, TouchPhase::Ended);
    // Escape and Backspace both count as Back, and a key without a meaning of its own still
    // arrives as Other.
    EXPECT_EQ(seen.keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Back, KeyCode::Other}));
    // Minimised and restored were each sent twice, yet each hook ran once: only a change of state
    // calls it.
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(platform.handleEvent(*engine, quit));
}

// Play scripts in a window take shots through a headless platform.
TEST_F(Sdl2Smoke, AHeadlessPlatformShootsAWindowedEngine) {
    auto engine = startEngine();
    Node* layer = engine->scenes().runningScene()->getChildren()[0].get();
    layer->addChild(Sprite::createWithTexture(testpics::picture(30, 30, testpics::kRed)))
        ->setPosition(100, 600);
    // The init-capture keeps the count inside the lambda; two frames run in the window before the
    // shot is taken.
    platform.run(*engine, [n = 0](Engine&) mutable { return ++n < 3; });

    backends::HeadlessPlatform shots;
    const ImageData img = shots.frame(*engine);
    EXPECT_EQ(testpics::atDesign(img, 100, 600), (testpics::Rgb{255, 0, 0}));
    // The sprite is 30 wide and centred on x = 100, so it ends at 115 and this point shows the
    // background.
    EXPECT_EQ(testpics::atDesign(img, 130, 600), (testpics::Rgb{0, 0, 0}));
}

// A stand-in opener on PATH writes down the arguments it was given.
TEST_F(Sdl2Smoke, OpenUrlPassesTheUrlAsOneArgumentWithoutAShell) {
    // The process id in the name keeps test runs at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qchef-opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path opener = dir / "xdg-open";
    const std::filesystem::path record = dir / "args.txt";
    // The script writes to a .tmp file and then renames it, so the wait below never finds a
    // half-written record. The stream is a temporary, closed at the end of the statement and thus
    // before the script is run.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record.string()
                          << ".tmp\"\nmv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // The space, the & and the $(...) would each mean something to a shell: it would cut the URL
    // apart and run touch, leaving a file behind.
    const std::string url = "https://example.org/a b?x=1&y=$(touch " + (dir / "pwned").string() + ")";
    const bool started = platform.openUrl(url);
    // PATH is put back before the assertion, since a failed ASSERT leaves the test at once and
    // later tests would inherit the change.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    // Wait for the child process (not game time), at most ten seconds.
    for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i) {
        SDL_Delay(10);
    }
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    // The file would exist if a shell had evaluated the $(...) part.
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    std::filesystem::remove_all(dir);
}

TEST_F(Sdl2Smoke, ScreenSizeOverrideAndDataFolder) {
    platform.setScreenSizeOverride(800, 480);
    EXPECT_EQ(platform.screenSize(), (Size{800, 480}));
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("qchef-sdl2-data-" + std::to_string(getpid()))).string();
    platform.setDataDir(dir);
    EXPECT_EQ(platform.dataDir(), dir);
    // The test itself never makes this folder, so finding it shows that setDataDir() did.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(dir);
}

TEST_F(Sdl2Smoke, TheWindowShrinksNoFurtherThanAQuarterOfTheDesign) {
    // SDL numbers windows from 1 each time its video subsystem starts, so this finds the
    // platform's window only while it is the first one made since then.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 100, 60);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // 1024 / 4 = 256 and 768 / 4 = 192; both requested sides were below that and were raised.
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 192);
}

// The data folder by the XDG rules: an empty or relative XDG_DATA_HOME is
// unset, never a folder at the root or under the working folder; without
// a home either there is none (and the engine keeps the settings in memory).
TEST(Sdl2DataFolder, FollowsTheXdgRules) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate what getenv returned. From here on the two
    // pointers serve only to tell unset from empty.
    const std::string xdgBefore = savedXdg ? savedXdg : "", homeBefore = savedHome ? savedHome : "";
    struct Case {
        const char* xdg;   // nullptr: unset
        const char* home;  // nullptr: unset
        const char* folder;
    };
    const Case cases[] = {
        {"/data", "/home/kid", "/data/brindlecove/Quorvelchef"},
        {nullptr, "/home/kid", "/home/kid/.local/share/brindlecove/Quorvelchef"},
        {"", "/home/kid", "/home/kid/.local/share/brindlecove/Quorvelchef"},
        {"relative", "/home/kid", "/home/kid/.local/share/brindlecove/Quorvelchef"},
        {"", "", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        // A new platform for each case, so no earlier answer can carry over. It is never opened:
        // the folder must be known without a window.
        backends::Sdl2Platform platform;
        EXPECT_EQ(platform.dataDir(), c.folder) << (c.xdg ? c.xdg : "(unset)");
    }
    // A variable that was unset is unset again instead of becoming an empty string.
    savedXdg ? setenv("XDG_DATA_HOME", xdgBefore.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", homeBefore.c_str(), 1) : unsetenv("HOME");
}

TEST_F(Sdl2Smoke, EffectsLoadAndPlayOnTheDummyDevice) {
    // A tenth of a second of silence, 16-bit mono.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("qchef-sdl2-sound-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string wav = dir + "/tick.wav";
    {
        // 4410 bytes are 2205 samples of two bytes, which at 22050 samples a second last 0.1 s.
        std::vector<std::uint8_t> data(4410, 0);
        SDL_RWops* out = SDL_RWFromFile(wav.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        auto u32 = [&](Uint32 v) { SDL_WriteLE32(out, v); };
        auto u16 = [&](Uint16 v) { SDL_WriteLE16(out, v); };
        SDL_RWwrite(out, "RIFF", 1, 4);
        // The RIFF size leaves out the first eight bytes of the file: 4 for WAVE, 24 for the
        // format chunk and 8 for the data header make 36, and the samples come on top.
        u32(36 + static_cast<Uint32>(data.size()));
        SDL_RWwrite(out, "WAVEfmt ", 1, 8);
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        // Bytes per second: 22050 samples of two bytes each.
        u32(44100);
        u16(2);
        u16(16);
        SDL_RWwrite(out, "data", 1, 4);
        u32(static_cast<Uint32>(data.size()));
        SDL_RWwrite(out, data.data(), 1, data.size());
        SDL_RWclose(out);
    }
    std::vector<std::uint8_t> bytes;
    std::string why;
    ASSERT_TRUE(platform.readAsset(wav, 1 << 20, bytes, why)) << why;
    EXPECT_TRUE(platform.loadEffect(wav, bytes));
    EXPECT_FALSE(platform.readAsset(dir + "/missing.wav", 1 << 20, bytes, why));
    // The exact word is checked, so changing the reason readAsset() gives for an absent file
    // breaks this test.
    EXPECT_EQ(why, "missing");
    const int once = platform.playEffect(wav, false);
    const int looping = platform.playEffect(wav, true);
    EXPECT_GT(once, 0);
    // Handles are positive, and the second is larger than the first although it plays the same
    // sound.
    EXPECT_GT(looping, once);
    platform.stopEffect(looping);
    platform.pauseAllEffects();
    platform.resumeAllEffects();
    platform.stopAllEffects();
    // No music was started here; the three calls only have to return without trouble.
    platform.pauseMusic();
    platform.resumeMusic();
    platform.stopMusic();
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Decoding a sound frees SDL_mixer's copy, which waits for the audio
// callback; the callback waits for the mixer. Loads while the mixer plays
// must not hold the mixer meanwhile (they did once, and the game hung at
// the first play of a sound).
TEST_F(Sdl2Smoke, EffectsLoadWhileTheMixerPlaysWithoutHanging) {
    std::vector<std::uint8_t> wav;
    // WAV numbers are stored lowest byte first: 44100 is 0xAC44 and goes in as 44, AC, 00, 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        wav.push_back(static_cast<std::uint8_t>(v));
        wav.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::uint32_t dataBytes = 64;  // 32 samples: many loads, each quick
    for (char c : std::string("RIFF"))
        wav.push_back(static_cast<std::uint8_t>(c));
    u32(36 + dataBytes);
    for (char c : std::string("WAVEfmt "))
        wav.push_back(static_cast<std::uint8_t>(c));
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    for (char c : std::string("data"))
        wav.push_back(static_cast<std::uint8_t>(c));
    u32(dataBytes);
    // A rising ramp from 0 to 31 * 300 = 9300, which fits a signed 16-bit sample.
    for (std::uint32_t i = 0; i < dataBytes / 2; ++i) {
        u16(static_cast<std::uint16_t>((i % 100) * 300));
    }
    // This sound loops, so the mixer has something to play during all the loads below.
    ASSERT_TRUE(platform.loadEffect("/loop.wav", wav));
    ASSERT_GT(platform.playEffect("/loop.wav", true), 0);

    // The main thread polls this flag instead of joining straight away, because joining a stuck
    // thread would never return.
    std::atomic<bool> done{false};
    std::thread loads([&] {
        // Each round uses a new name, so no load can be answered with a sound loaded earlier.
        // Results are ignored, as only getting through the loop counts.
        for (int i = 0; i < 20000; ++i) {
            (void)platform.loadEffect("/sound" + std::to_string(i) + ".wav", wav);
            platform.playEffect("/sound" + std::to_string(i) + ".wav", false);
        }
        done = true;
    });
    // At most 300 waits of 100 ms, about 30 seconds, and it stops as soon as the loads are done.
    for (int waited = 0; waited < 300 && !done; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!done) {
        ADD_FAILURE() << "loading sounds while the mixer plays hangs";
        // _Exit does not flush the C streams, so without this the failure message could be lost.
        std::fflush(nullptr);
        std::_Exit(1);  // the stuck threads would hold the process
    }
    // The thread uses wav, done and platform by reference, so it must have finished before the
    // test returns.
    loads.join();
    platform.stopAllEffects();
}

TEST(FitWindowTest, TheLargestWindowOfTheShapeThatFitsCentred) {
    using backends::fitWindow;
    using backends::WindowRect;
    struct Case {
        WindowRect usable;
        // Thickness of the window's frame on each side. It is taken off the usable area before
        // fitting, and the expected rectangle is the inside without the frame.
        int top, left, bottom, right;
        WindowRect expected;
    };
    const Case cases[] = {
        {{0, 0, 1280, 720}, 0, 0, 0, 0, {160, 0, 960, 720}},            // a wide screen: as tall as it is
        {{0, 0, 1280, 690}, 30, 0, 0, 0, {200, 30, 880, 660}},          // a panel and a title bar
        {{0, 0, 1024, 768}, 0, 0, 0, 0, {0, 0, 1024, 768}},             // exactly 4:3
        {{0, 0, 800, 1280}, 0, 0, 0, 0, {0, 340, 800, 600}},            // portrait: as wide as it is
        {{1920, 24, 2560, 1416}, 28, 2, 2, 2, {2276, 52, 1848, 1386}},  // a second display
        // openbox's frame as SDL reports it once openbox has framed the window
        // (on a 1280 x 800 screen; 1 px sides, 20 px title, 5 px handle).
        {{0, 0, 1280, 800}, 20, 1, 5, 1, {124, 20, 1032, 774}},
        {{0, 0, 1920, 1080}, 20, 1, 5, 1, {258, 21, 1404, 1053}},
    };
    for (const Case& c : cases) {
        // The second display, traced: the height left is 1416 - 28 - 2 = 1386, so the width is
        // 1386 * 4 / 3 = 1848. Of the 2556 columns between the side borders 708 are spare, so x =
        // 1920 + 2 + 354 = 2276 and y = 24 + 28 = 52.
        const WindowRect r = fitWindow(c.usable, 1024, 768, c.top, c.left, c.bottom, c.right);
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        // The ratio must be exact in whole pixels, so the height has to be a multiple of 3. On the
        // 1280 x 800 screen 775 rows are free, but the window takes 774 and is 1032 wide.
        EXPECT_EQ(r.w * 3, r.h * 4) << r.w << "x" << r.h;
    }
}

TEST_F(Sdl2Smoke, F11AndAltEnterToggleFullscreenStoreItAndAreNotTheGamesKeys) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("qchef-sdl2-full-" + std::to_string(getpid()))).string();
    // Set before the engine is made, so its settings go to this scratch folder and not to the
    // user's own.
    platform.setDataDir(dir);
    auto engine = startEngine();
    auto key = [](Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    };
    EXPECT_FALSE(platform.isFullscreen());
    for (const SDL_Event& e : {key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYUP, SDLK_F11)}) {
        platform.handleEvent(*engine, e);
    }
    EXPECT_TRUE(platform.isFullscreen());
    EXPECT_TRUE(engine->settings().getBool(backends::Sdl2Platform::kFullscreenKey));
    // Alt is often let go before Enter.
    for (const SDL_Event& e : {key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), key(SDL_KEYUP, SDLK_RETURN)}) {
        // The release arrives without Alt and looks like a plain Enter; it must still be kept from
        // the game, which the key list below confirms.
        platform.handleEvent(*engine, e);
    }
    EXPECT_FALSE(platform.isFullscreen());
    // The fallback is true, so false can only come from a stored value, not from a missing one.
    EXPECT_FALSE(engine->settings().getBool(backends::Sdl2Platform::kFullscreenKey, true));
    platform.handleEvent(*engine, key(SDL_KEYDOWN, SDLK_RETURN));  // Enter alone is the game's
    platform.handleEvent(*engine, key(SDL_KEYUP, SDLK_RETURN));
    engine->step(1.0 / 60);
    EXPECT_FALSE(platform.isFullscreen());
    // The single entry is the plain Enter. The releases of F11 and of Alt+Enter would have added
    // more.
    EXPECT_EQ(seen.keys, std::vector<KeyCode>{KeyCode::Other});
    std::ifstream stored(dir + "/settings.txt");
    EXPECT_TRUE(stored.good());
    std::filesystem::remove_all(dir);
}

TEST_F(Sdl2Smoke, TheWindowIconIsAPicture) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("qchef-sdl2-icon-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    // The test draws its own small picture, so it needs no game assets.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 128, 0, 255));
    ASSERT_EQ(SDL_SaveBMP(s, (dir + "/icon.bmp").c_str()), 0);
    SDL_FreeSurface(s);
    EXPECT_TRUE(platform.setWindowIcon(dir + "/icon.bmp"));
    // A file that is not there gives false and leaves the test running.
    EXPECT_FALSE(platform.setWindowIcon(dir + "/missing.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
