// The game in a window or on a browser page's canvas, with the host the
// runner chooses; the window's and the page's runners drive its frames.
#pragma once
#ifdef QCHEF_WITH_SDL2

#include "runners/Runner.h"

#include "app/Application.h"
#include "app/PlayScript.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/sdl2/Sdl2Platform.h"
#include "engine/Engine.h"
#include "shared/HostBridge.h"

#include <memory>
#include <string>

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

    /// Opens the window and launches; false (with a message) when it cannot.
    bool start(const Options& o, const std::string& assets, const PlayScript* script, Host hostKind);
    /// Before each frame: the stand-in host's boards, then the play script.
    bool beforeStep();
    /// The exit status once the loop is over.
    int finish();
};

#endif  // QCHEF_WITH_SDL2
