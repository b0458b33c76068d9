// The desktop platform: an SDL2 window and renderer, mouse, touch and keys,
// sound through SDL2_mixer, the user's data folder and the system's URL
// opener (SDL_OpenURL). run() is the desktop's main loop.
#pragma once

#include "engine/Platform.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {
class Engine;
}

namespace backends {

/// A window's outer rectangle on a display, in pixels.
struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

/// The largest inner size of aspect aspectW:aspectH exactly (whole steps of
/// the reduced shape) whose window (the inner size plus its borders: top,
/// left, bottom, right) fits the usable area, centred in it. The result is
/// the inner rectangle.
WindowRect fitWindow(const WindowRect& usable, int aspectW, int aspectH, int top = 0, int left = 0,
                     int bottom = 0, int right = 0);

class Sdl2Platform : public engine::Platform {
public:
    Sdl2Platform();
    ~Sdl2Platform() override;
    Sdl2Platform(const Sdl2Platform&) = delete;
    Sdl2Platform& operator=(const Sdl2Platform&) = delete;

    /// Opens a resizable window with an accelerated renderer (software when
    /// none is available) and audio (the dummy driver when there is no sound
    /// device). The window is the largest of the aspect widthPx:heightPx that
    /// fits the display's usable area, centred. False when there is no
    /// display or no window or renderer could be made.
    [[nodiscard]] bool open(const std::string& title, int widthPx = 1024, int heightPx = 768);
    /// After a failed open(): there is no display (SDL found none, or only
    /// its offscreen drivers, which are used only when SDL_VIDEODRIVER names
    /// them), and why open() failed, in one line. open() prints nothing.
    bool noDisplay() const;
    const std::string& openError() const;

    /// The window is never made smaller than this (a quarter of the design).
    static constexpr int kMinimumWindowWidth = 256;
    static constexpr int kMinimumWindowHeight = 192;

    /// Fills the screen (the desktop's resolution) or goes back to the window.
    /// F11 and Alt+Enter toggle it and store the choice in the settings.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    /// The stored-settings key of the fullscreen choice.
    static constexpr const char* kFullscreenKey = "fullscreen";
    /// Shows the PNG at path as the window's icon; false when it does not load.
    bool setWindowIcon(const std::string& path);

    /// What screenSize() reports instead of the window's size.
    void setScreenSizeOverride(int width, int height);
    /// Uses dir (created if missing) instead of the user's data folder.
    void setDataDir(const std::string& dir);
    /// The design space input and drawing are stretched from (1024 x 768).
    void setDesignSize(engine::Size size);

    /// Runs frames until the scene manager ends, the window closes or
    /// beforeStep (called before each step) returns false. Returns the exit
    /// status.
    int run(engine::Engine& engine, std::function<bool(engine::Engine&)> beforeStep = {});
    /// Turns every waiting SDL event into engine input; false when one asks
    /// to quit. A frame of run() (and of the browser's loop) starts with it.
    bool pollEvents(engine::Engine& engine);
    /// Draws the current frame and shows it.
    void present(engine::Engine& engine);

    /// Makes the renderer again after its graphics context was lost and
    /// given back (a browser's WebGL context): every picture goes up again
    /// from its pixels, or its file, when next drawn. False when no renderer
    /// can be made.
    bool remakeRenderer();
    /// Unpaced: one step and one drawn frame per turn of the loop, as fast as
    /// the machine goes (no waiting for the frame interval or the display).
    void setUnpaced(bool unpaced);
    /// Called before a frame's steps and after it is presented (to time it).
    std::function<void()> onFrameBegin;
    std::function<void()> onFrameEnd;

    /// Called when the window is minimised and when it comes back.
    std::function<void()> onBackground;
    std::function<void()> onForeground;

    /// Turns one SDL event into engine input; false when it asks to quit.
    bool handleEvent(engine::Engine& engine, const SDL_Event& event);

    // engine::Platform
    engine::Size screenSize() const override;
    void setWindowTitle(const std::string& title) override;
    engine::Renderer& renderer() override;
    [[nodiscard]] bool readAsset(const std::string& path, std::size_t maxBytes,
                                 std::vector<std::uint8_t>& out, std::string& why,
                                 bool headOnly = false) override;
    [[nodiscard]] bool decodeImage(const std::vector<std::uint8_t>& bytes, engine::ImageData& out) override;
#ifdef __EMSCRIPTEN__
    // The page fetches the dishes' assets after the title's (BrowserLoop.cpp).
    bool assetsReady(const std::string& group) override;
    // The browser build has no threads: a scene's pictures decode between
    // its frames (the browser's loop), or when first drawn.
    bool decodesAhead() const override {
        return false;
    }
    bool decodesBetweenFrames() const override {
        return true;
    }
#else
    bool decodesAhead() const override {
        return true;
    }
#endif
    [[nodiscard]] bool loadEffect(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    std::string dataDir() override;
    bool openUrl(const std::string& url) override;

private:
    void setBackgrounded(bool background);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace backends
