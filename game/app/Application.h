// The application object: the engine calls its three handlers.
#pragma once

/// Colour, depth and stencil bits the game asks of the rendering context.
struct RenderingContext {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24;
    int stencil = 8;
};

class Application {
public:
    static constexpr const char* kWindowName = "Zorbaquill";

    /// Answered before the window exists.
    static RenderingContext renderingContext() { return {}; }

    /// Launch finished: window name, frame interval, screen profile, design
    /// size, title screen. True on success.
    bool applicationDidFinishLaunching();
    /// No frames while in the background; music and effects pause.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};
