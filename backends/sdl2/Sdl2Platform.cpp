// The desktop platform over SDL2, SDL2_image and SDL2_mixer.
// Index: opening the window (open, noDisplay, the screen size, the data
// folder); events (handleEvent, background, fullscreen, pollEvents); the
// loop (present, run); pictures (decodeImage); sounds (loadEffect to
// stopMusic); settings folder and URLs (dataDir, openUrl).
#include "backends/sdl2/Sdl2Platform.h"

#include "backends/sdlrender/SdlImage.h"
#include "backends/sdlrender/SdlRenderer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <SDL_image.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace backends {
namespace {

// How long open() waits for the window manager's frame: 20 turns of 5 ms.
constexpr int kFrameWaitTurns = 20;
// A frame later than this after opening no longer moves the window.
constexpr Uint32 kLateFrameMs = 3000;

// While it lives, stderr goes nowhere: the sound library prints its own
// lines when there is no device, and the game says it once in its own words.
class QuietStderr {
public:
    // Keeps a duplicate of the real stderr and points its descriptor at /dev/null. If either
    // descriptor cannot be had, stderr stays as it is.
    QuietStderr() {
        // Text buffered before the switch still belongs on the real stderr.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            // After dup2 the stderr descriptor holds its own reference to /dev/null, so this one
            // would only leak.
            close(null);
        }
    }
    ~QuietStderr() {
        if (m_saved >= 0) {
            // Flushed before the restore, so text buffered while silenced is dropped and does not
            // surface afterwards.
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};

// F11 counts with any modifiers; either Enter key counts only while Alt is held.
bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
    return key.keysym.sym == SDLK_F11 ||
           ((key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
            (key.keysym.mod & KMOD_ALT));
}

}  // namespace

WindowRect fitWindow(const WindowRect& usable, int aspectW, int aspectH, int top, int left, int bottom,
                     int right) {
    const int roomW = std::max(1, usable.w - left - right);
    const int roomH = std::max(1, usable.h - top - bottom);
    // Whole steps of the reduced shape (4 x 3 for 1024 x 768), so the
    // inside keeps the shape exactly whatever the frame takes.
    const int g = std::gcd(std::max(1, aspectW), std::max(1, aspectH));
    const int a = std::max(1, aspectW) / g;
    const int b = std::max(1, aspectH) / g;
    const int steps = std::max(1, std::min(roomW / a, roomH / b));
    WindowRect r;
    r.w = steps * a;
    r.h = steps * b;
    const int outerW = r.w + left + right;
    const int outerH = r.h + top + bottom;
    r.x = usable.x + (usable.w - outerW) / 2 + left;
    r.y = usable.y + (usable.h - outerH) / 2 + top;
    return r;
}

struct Sdl2Platform::Impl {
    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer = std::make_unique<SdlRenderer>(nullptr);
    engine::Size design{1024, 768};
    int requestedW = 1024;
    int requestedH = 768;
    int overrideW = 0;
    int overrideH = 0;
    std::string dataDir;
    // Why open() failed.
    bool noDisplay = false;
    std::string error;

    // Audio.
    bool audioOpen = false;
    std::unordered_map<std::string, int> sounds;  // the mixer's handle; -1: did not load
    std::unique_ptr<engine::Mixer> mixer;
    std::mutex mixing;  // the audio callback against the game's calls

    // Input: one followed pointer, the mouse or a finger.
    bool mouseDown = false;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
    bool backgrounded = false;
    // Keys that toggled fullscreen: their release is not the game's.
    std::vector<SDL_Keycode> toggleKeysDown;

    bool unpaced = false;
    // The frame was not known when the window opened: fit it in when it is,
    // within the first seconds (later the window's place is the player's).
    bool fitPending = false;
    Uint32 openedAt = 0;

    ~Impl() {
        renderer.reset();  // its textures belong to the SDL renderer
        if (audioOpen) {
            Mix_HookMusic(nullptr, nullptr);
            Mix_CloseAudio();
        }
        Mix_Quit();
        if (sdlRenderer != nullptr) {
            SDL_DestroyRenderer(sdlRenderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (sdlStarted) {
            SDL_Quit();
        }
    }

    // Starts SDL's audio subsystem and opens the mixer on it, in stereo. The stderr silencer lasts
    // until the return and is left out at debug log level, where the library's own messages are
    // wanted.
    bool openAudio() {
        std::unique_ptr<QuietStderr> quiet;
        if (engine::logLevel() != engine::LogLevel::Debug) {
            quiet = std::make_unique<QuietStderr>();
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
                return true;
            }
            // Undoes the successful subsystem start, so that a second attempt initialises audio
            // afresh and can pick another driver.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return false;
    }

    // The SDL renderer and the engine's renderer over it.
    bool makeRenderer() {
        // Forcing a render driver turns SDL's batching off; it is wanted anyway.
        const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (forced != nullptr && *forced != '\0') {
            SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        }
        const bool software = forced != nullptr && SDL_strcasecmp(forced, "software") == 0;
        if (software) {
            // The software renderer's frames then reach the window without GL,
            // whose driver alone would hold tens of megabytes.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        sdlRenderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | (unpaced ? 0 : SDL_RENDERER_PRESENTVSYNC));
        if (sdlRenderer == nullptr) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (sdlRenderer == nullptr) {
            error = std::string("cannot make a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info;
        if (forced != nullptr && *forced != '\0' && SDL_GetRendererInfo(sdlRenderer, &info) == 0 &&
            SDL_strcasecmp(info.name, forced) != 0) {
            engine::log("render driver \"%s\" was asked for, \"%s\" is used", forced, info.name);
        }
        renderer = std::make_unique<SdlRenderer>(sdlRenderer);
        renderer->setDesignSize(design);
        renderer->setSmoothScaling(true);
        return true;
    }

    void startAudio() {
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        audioOpen = openAudio();
        if (!audioOpen) {
            // No sound device: the game plays on, silently.
            engine::log("no sound device found: the game is silent");
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            audioOpen = openAudio();
        }
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (audioOpen && Mix_QuerySpec(&rate, &format, &channels) == 1 && format == AUDIO_S16SYS) {
            Mix_AllocateChannels(0);
            mixer = std::make_unique<engine::Mixer>(rate, channels);
            Mix_HookMusic(mixEffects, this);
        } else if (audioOpen) {
            engine::log("the sound device's format is not 16-bit: the game is silent");
            Mix_CloseAudio();
            audioOpen = false;
        }
    }

    // SDL_mixer decodes each sound whole into the device's format; the
    // engine's mixer sums them in SDL_mixer's music hook (SDL_mixer's own
    // channels stay unused, so nothing is summed past the limiter).
    static void SDLCALL mixEffects(void* impl, Uint8* stream, int len) {
        auto& s = *static_cast<Impl*>(impl);
        std::lock_guard<std::mutex> lock(s.mixing);
        const auto frames =
            static_cast<std::size_t>(len) / (2u * static_cast<std::size_t>(s.mixer->channels()));
        s.mixer->render(reinterpret_cast<std::int16_t*>(stream), frames);
    }

    // The effect decoded from path's bytes into the mixer, once.
    int load(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        auto it = sounds.find(path);
        if (it != sounds.end()) {
            return it->second;
        }
        int sound = -1;
        if (mixer && !bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT32_MAX)) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            Mix_Chunk* c = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (c != nullptr) {
                {
                    std::lock_guard<std::mutex> lock(mixing);
                    sound = mixer->addSound(reinterpret_cast<const std::int16_t*>(c->abuf), c->alen / 2);
                }
                // Not under the mixer's lock: freeing waits for the audio
                // callback, which waits for that lock.
                Mix_FreeChunk(c);
            }
        }
        sounds.emplace(path, sound);
        return sound;
    }
    int sound(const std::string& path) const {
        auto it = sounds.find(path);
        return it != sounds.end() ? it->second : -1;
    }

    // Fits the window and its frame into the usable area once the frame is
    // known: 1 when fitted, 0 when the frame is not known yet, -1 when the
    // driver tells no frame or the window is not the game's to move
    // (fullscreen, maximised).
    int fitToFrame() {
        int top = 0, left = 0, bottom = 0, right = 0;
        SDL_Rect area;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
            return -1;
        }
        if (top + left + bottom + right <= 0) {
            return 0;
        }
        fitPending = false;
        if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0 ||
            SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &area) != 0) {
            return -1;
        }
        const WindowRect fit =
            fitWindow({area.x, area.y, area.w, area.h}, requestedW, requestedH, top, left, bottom, right);
        SDL_SetWindowSize(window, fit.w, fit.h);
        SDL_SetWindowPosition(window, fit.x, fit.y);
        engine::logDebug("window %dx%d at (%d, %d), frame %d %d %d %d, usable area %dx%d at (%d, %d)", fit.w,
                         fit.h, fit.x, fit.y, top, left, bottom, right, area.w, area.h, area.x, area.y);
        return 1;
    }

    // Scales window coordinates to the design size and flips y, since SDL counts down from the
    // top. In a 2048 x 1536 window with a 1024 x 768 design, (512, 384) becomes (256, 576).
    engine::Vec2 fromWindow(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // Keeps a window without a size from causing a division by zero.
        if (w <= 0 || h <= 0) {
            return {static_cast<float>(x), static_cast<float>(y)};
        }
        return {static_cast<float>(x) * design.width / static_cast<float>(w),
                static_cast<float>(h - y) * design.height / static_cast<float>(h)};
    }

    engine::Vec2 fromFinger(float x, float y) const {
        // Finger positions are normalised to the window, 0..1, y down.
        return {x * design.width, (1.0f - y) * design.height};
    }
};

Sdl2Platform::Sdl2Platform() : m_impl(std::make_unique<Impl>()) {
#ifdef __GLIBC__
    // Decoded pictures are large and short-lived (freed once uploaded, or
    // with their scene): give them their own mappings, so freeing one
    // returns its memory at once. glibc otherwise raises this threshold
    // after the first such free and keeps the freed memory in its heaps.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

Sdl2Platform::~Sdl2Platform() = default;

bool Sdl2Platform::open(const std::string& title, int widthPx, int heightPx) {
    Impl& s = *m_impl;
    if (s.window != nullptr) {
        return true;
    }
    s.requestedW = widthPx;
    s.requestedH = heightPx;
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const char* askedDriver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool driverAsked = askedDriver != nullptr && *askedDriver != '\0';
    int started = 0;
    {
        // Probing for a display prints the display libraries' own lines.
        std::unique_ptr<QuietStderr> quiet;
        if (engine::logLevel() != engine::LogLevel::Debug) {
            quiet = std::make_unique<QuietStderr>();
        }
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) {
        s.noDisplay = !driverAsked;
        s.error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    s.sdlStarted = true;
    // Without a display SDL falls back to drawing offscreen: a game nobody
    // sees. Only a driver asked for by name (SDL_VIDEODRIVER) may do that.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverAsked && driver != nullptr &&
        (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0)) {
        s.noDisplay = true;
        s.error = "no display";
        return false;
    }
    // The largest window of the asked shape that the desktop leaves room for.
    SDL_Rect area;
    WindowRect fit{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPx, heightPx};
    if (SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0) {
        fit = fitWindow({area.x, area.y, area.w, area.h}, widthPx, heightPx);
    }
#ifdef __EMSCRIPTEN__
    // The canvas's backing store at the device's pixels (capped by the page's
    // web/library.js); window sizes and touches stay in CSS pixels.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
    const Uint32 flags = SDL_WINDOW_RESIZABLE;
#endif
    s.window = SDL_CreateWindow(title.c_str(), fit.x, fit.y, fit.w, fit.h, flags);
    if (s.window == nullptr) {
        s.error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // A quarter of the design: smaller, the buttons are too small to hit.
    SDL_SetWindowMinimumSize(s.window, kMinimumWindowWidth, kMinimumWindowHeight);
    // The window manager frames the window after it is shown, and SDL
    // reports the frame only once its answer has been pumped in: wait for it
    // a little (no frame comes without a window manager), then shrink the
    // window so the frame fits too. A frame that comes later still re-fits
    // the window in the first seconds (pollEvents).
    s.openedAt = SDL_GetTicks();
    s.fitPending = true;
    for (int i = 0; i < kFrameWaitTurns; ++i) {
        SDL_PumpEvents();
        if (s.fitToFrame() != 0) {
            s.fitPending = false;
            break;
        }
        SDL_Delay(5);
    }
    if (!s.makeRenderer()) {
        return false;
    }
    s.startAudio();
    return true;
}

bool Sdl2Platform::noDisplay() const {
    return m_impl->noDisplay;
}

const std::string& Sdl2Platform::openError() const {
    return m_impl->error;
}

bool Sdl2Platform::remakeRenderer() {
    Impl& s = *m_impl;
    if (s.window == nullptr) {
        return false;
    }
    // The textures and everything the old renderer made on its context are
    // gone with it: let them go, then build again on the context given back.
    s.renderer = std::make_unique<SdlRenderer>(nullptr);
    if (s.sdlRenderer != nullptr) {
        SDL_DestroyRenderer(s.sdlRenderer);
        s.sdlRenderer = nullptr;
    }
    return s.makeRenderer();
}

// Works before and after open(): the stored flag decides vsync when the renderer is created, and
// an existing renderer is switched directly.
void Sdl2Platform::setUnpaced(bool unpaced) {
    m_impl->unpaced = unpaced;
    if (m_impl->sdlRenderer != nullptr) {
        SDL_RenderSetVSync(m_impl->sdlRenderer, unpaced ? 0 : 1);
    }
}

// Changes only what screenSize() reports, and only when both values are positive; the window and
// the pointer conversion keep the real size.
void Sdl2Platform::setScreenSizeOverride(int width, int height) {
    m_impl->overrideW = width;
    m_impl->overrideH = height;
}

// A folder that cannot be created is not reported here; the path is kept regardless.
void Sdl2Platform::setDataDir(const std::string& dir) {
    m_impl->dataDir = dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
}

// Stored as well as passed on, because pointer conversion uses it and open() gives it to the new
// renderer.
void Sdl2Platform::setDesignSize(engine::Size size) {
    m_impl->design = size;
    m_impl->renderer->setDesignSize(size);
}

// Translates one SDL event into queued input or a platform change. Returns false only for a quit
// request.
bool Sdl2Platform::handleEvent(engine::Engine& engine, const SDL_Event& e) {
    Impl& s = *m_impl;
    engine::EventDispatcher& input = engine.input();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events serve them.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !s.mouseDown &&
                !s.fingerDown) {
                s.mouseDown = true;
                input.queueTouch(engine::TouchPhase::Began, 0, s.fromWindow(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only between a press and its release; hovering is not sent.
            if (s.mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                input.queueTouch(engine::TouchPhase::Moved, 0, s.fromWindow(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Without a followed press there is nothing to end, for example when a finger was
            // already down as the button was pressed.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && s.mouseDown) {
                s.mouseDown = false;
                input.queueTouch(engine::TouchPhase::Ended, 0, s.fromWindow(e.button.x, e.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            // A second finger, or one landing while the mouse is held, is ignored for its whole
            // stay, because its id never becomes the followed one.
            if (!s.fingerDown && !s.mouseDown) {
                s.fingerDown = true;
                s.finger = e.tfinger.fingerId;
                input.queueTouch(engine::TouchPhase::Began, 0, s.fromFinger(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (s.fingerDown && e.tfinger.fingerId == s.finger) {
                input.queueTouch(engine::TouchPhase::Moved, 0, s.fromFinger(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (s.fingerDown && e.tfinger.fingerId == s.finger) {
                s.fingerDown = false;
                input.queueTouch(engine::TouchPhase::Ended, 0, s.fromFinger(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
            if (isFullscreenToggle(e.key)) {
                // Holding the key sends repeats, which would otherwise flip the mode back and
                // forth.
                if (e.key.repeat == 0) {
                    s.toggleKeysDown.push_back(e.key.keysym.sym);
                    setFullscreen(!isFullscreen());
                    // Stores the mode the window is actually in after the attempt, not the one
                    // that was wanted.
                    engine.settings().setBool(kFullscreenKey, isFullscreen());
                    if (!engine.settings().flush()) {
                        engine::log("the fullscreen choice could not be stored");
                    }
                }
            }
            break;
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            // Matched by key alone, so the release of Enter is swallowed even if Alt was let go
            // first.
            const auto toggle = std::find(s.toggleKeysDown.begin(), s.toggleKeysDown.end(), key);
            if (toggle != s.toggleKeysDown.end()) {
                s.toggleKeysDown.erase(toggle);
                break;
            }
            const bool back = key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
            // The game hears of keys on release only; Escape, Backspace and Android's back button
            // all mean Back.
            input.queueKey(back ? engine::KeyCode::Back : engine::KeyCode::Other);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                setBackgrounded(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                setBackgrounded(false);
            }
#ifdef __EMSCRIPTEN__
            // The browser's tab was hidden or shown.
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                setBackgrounded(true);
            } else if (e.window.event == SDL_WINDOWEVENT_SHOWN) {
                setBackgrounded(false);
            }
#endif
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackgrounded(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackgrounded(false);
            break;
        default:
            break;
    }
    return true;
}

void Sdl2Platform::setBackgrounded(bool background) {
    // A restore also follows an un-maximise; only a real change calls a hook.
    if (m_impl->backgrounded == background) {
        return;
    }
    // Updated before the hook runs, so a repeated event finds the state already changed.
    m_impl->backgrounded = background;
    const std::function<void()>& hook = background ? onBackground : onForeground;
    if (hook) {
        hook();
    }
}

// Does nothing without a window or when the mode already matches. Fullscreen takes the desktop's
// resolution instead of switching the display mode.
void Sdl2Platform::setFullscreen(bool fullscreen) {
    if (m_impl->window != nullptr && fullscreen != isFullscreen()) {
        SDL_SetWindowFullscreen(m_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

bool Sdl2Platform::isFullscreen() const {
    // SDL's desktop fullscreen flag includes this bit, so both kinds of fullscreen are recognised.
    return m_impl->window != nullptr && (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Needs an open window, so it must follow open().
bool Sdl2Platform::setWindowIcon(const std::string& path) {
    if (m_impl->window == nullptr) {
        return false;
    }
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (icon == nullptr) {
        engine::log("window icon \"%s\" does not load", path.c_str());
        return false;
    }
    SDL_SetWindowIcon(m_impl->window, icon);
    // SDL has made its own copy of the icon by now.
    SDL_FreeSurface(icon);
    return true;
}

bool Sdl2Platform::pollEvents(engine::Engine& engine) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (!handleEvent(engine, event)) {
            running = false;
        }
    }
    // A frame that came after open() stopped waiting for it.
    Impl& s = *m_impl;
    if (s.fitPending && SDL_GetTicks() - s.openedAt < kLateFrameMs) {
        (void)s.fitToFrame();
    }
    return running;
}

// Draws the engine's frame and shows it. With vsync on, the present call can wait for the display.
void Sdl2Platform::present(engine::Engine& engine) {
    engine.render();
    SDL_RenderPresent(m_impl->sdlRenderer);
}

// Runs until a quit event or until the main loop stops. onFrameBegin fires on every turn, even one
// that steps nothing, while onFrameEnd fires only after a drawn frame.
int Sdl2Platform::run(engine::Engine& engine, std::function<bool(engine::Engine&)> beforeStep) {
    engine::MainLoop loop(engine, std::move(beforeStep));
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // Events come first, so a step sees the input that arrived before it and a quit prevents any
    // further step.
    while (pollEvents(engine) && loop.running()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        if (onFrameBegin) {
            onFrameBegin();
        }
        // Unpaced: one step and one drawn frame a turn, as fast as it goes.
        const bool unpaced = m_impl->unpaced && engine.scenes().isAnimating();
        // Nothing was due, so the thread sleeps instead of spinning. Rounding down avoids
        // oversleeping: 10.5 ms gives a delay of 10, and 0.4 ms is raised to the minimum of 1.
        if ((unpaced ? loop.stepOne() : loop.advance(elapsed)) == 0) {
            SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor(loop.secondsUntilDue() * 1000.0))));
        } else if (loop.running()) {
            present(engine);
            if (onFrameEnd) {
                onFrameEnd();
            }
        }
    }
    return 0;
}

// Answers from the first source available: the override, the live window, then the size last asked
// of open(), or 1024 x 768 before that.
engine::Size Sdl2Platform::screenSize() const {
    const Impl& s = *m_impl;
    if (s.overrideW > 0 && s.overrideH > 0) {
        return {static_cast<float>(s.overrideW), static_cast<float>(s.overrideH)};
    }
    if (s.window != nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(s.window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    return {static_cast<float>(s.requestedW), static_cast<float>(s.requestedH)};
}

void Sdl2Platform::setWindowTitle(const std::string& title) {
    if (m_impl->window != nullptr) {
        SDL_SetWindowTitle(m_impl->window, title.c_str());
    }
}

engine::Renderer& Sdl2Platform::renderer() {
    return *m_impl->renderer;
}

bool Sdl2Platform::decodeImage(const std::vector<std::uint8_t>& bytes, engine::ImageData& out) {
    return decodeImageBytes(bytes, out);
}

bool Sdl2Platform::readAsset(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                             std::string& why, bool headOnly) {
    // Whatever the caller's buffer held is gone, even when the read fails.
    out.clear();
#ifndef __ANDROID__
    // A plain path: what is not a regular file (a folder, a pipe) is refused
    // before SDL opens it. Android's package assets have no such path.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = errno == ENOENT ? "missing" : std::string("unreadable (") + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        return false;
    }
#endif
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        why = std::string("unreadable (") + SDL_GetError() + ")";
        return false;
    }
    const Sint64 size = SDL_RWsize(rw);
    // Refuses early when the size is known. A negative size means SDL cannot tell, and the bounded
    // read below decides; a head-only read accepts a file of any size.
    if (size >= 0 && static_cast<std::uint64_t>(size) > maxBytes && !headOnly) {
        why = std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " accepted";
        SDL_RWclose(rw);
        return false;
    }
    // Read in pieces, one byte past the bound at most: a size SDL cannot
    // tell is still bounded.
    const std::size_t limit = headOnly ? maxBytes : maxBytes + 1;
    std::size_t got = 0;
    for (;;) {
        // Growing by at most 64 KiB at a time keeps the buffer near what has really arrived, not
        // what the bound would allow.
        const std::size_t room = std::min<std::size_t>(limit - got, 1u << 16);
        if (room == 0) {
            break;
        }
        out.resize(got + room);
        const std::size_t n = SDL_RWread(rw, out.data() + got, 1, room);
        got += n;
        // A short read is not taken as the end; only a read of zero bytes is.
        if (n == 0) {
            break;
        }
    }
    SDL_RWclose(rw);
    // Cuts off the unused part of the last piece.
    out.resize(got);
    if (!headOnly && got > maxBytes) {
        why = "larger than the " + std::to_string(maxBytes) + " bytes accepted";
        out.clear();
        return false;
    }
    return true;
}

bool Sdl2Platform::loadEffect(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (!m_impl->audioOpen) {
        return true;  // silent: the engine has checked the contents
    }
    return m_impl->load(path, bytes) >= 0;
}

int Sdl2Platform::playEffect(const std::string& path, bool loop) {
    Impl& s = *m_impl;
    if (!s.mixer) {
        return 1;  // silent: any id stops nothing
    }
    const int sound = s.sound(path);
    if (sound < 0) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(s.mixing);
    return s.mixer->play(sound, loop);
}

void Sdl2Platform::stopEffect(int id) {
    Impl& s = *m_impl;
    if (s.mixer) {
        std::lock_guard<std::mutex> lock(s.mixing);
        s.mixer->stop(id);
    }
}

void Sdl2Platform::stopAllEffects() {
    Impl& s = *m_impl;
    if (s.mixer) {
        std::lock_guard<std::mutex> lock(s.mixing);
        s.mixer->stopAll();
    }
}

void Sdl2Platform::pauseAllEffects() {
    Impl& s = *m_impl;
    if (s.mixer) {
        std::lock_guard<std::mutex> lock(s.mixing);
        s.mixer->pause();
    }
}

void Sdl2Platform::resumeAllEffects() {
    Impl& s = *m_impl;
    if (s.mixer) {
        std::lock_guard<std::mutex> lock(s.mixing);
        s.mixer->resume();
    }
}

void Sdl2Platform::pauseMusic() {
    if (m_impl->audioOpen) {
        Mix_PauseMusic();
    }
}

void Sdl2Platform::resumeMusic() {
    if (m_impl->audioOpen) {
        Mix_ResumeMusic();
    }
}

void Sdl2Platform::stopMusic() {
    if (m_impl->audioOpen) {
        Mix_HaltMusic();
    }
}

std::string Sdl2Platform::dataDir() {
    Impl& s = *m_impl;
    if (s.dataDir.empty()) {
#if defined(__linux__) && !defined(__ANDROID__)
        // The XDG data folder, as SDL_GetPrefPath finds it, but an empty or
        // relative XDG_DATA_HOME counts as unset (the XDG rule) instead of
        // naming a folder at the root or under the working folder; the
        // engine makes the folder and says once when it cannot be used.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::string base;
        if (xdg != nullptr && xdg[0] == '/') {
            base = xdg;
        } else if (home != nullptr && home[0] == '/') {
            base = std::string(home) + "/.local/share";
        }
        if (!base.empty()) {
            s.dataDir = base + "/brindlecove/Quorvelchef";
        }
#else
        // Created by SDL when missing.
        char* pref = SDL_GetPrefPath("brindlecove", "Quorvelchef");
        if (pref != nullptr) {
            s.dataDir = pref;
            SDL_free(pref);
            while (s.dataDir.size() > 1 && s.dataDir.back() == '/') {
                s.dataDir.pop_back();
            }
        }
#endif
    }
    return s.dataDir;
}

bool Sdl2Platform::openUrl(const std::string& url) {
    // The system's opener (in a browser, a new tab); no shell sees the URL.
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::log("cannot open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace backends
