// The page runner: the game on a browser page's canvas (Emscripten).
#ifdef __EMSCRIPTEN__
#include "runners/Runner.h"

#include "backends/sdl2/BrowserLoop.h"
#include "engine/Events.h"
#include "runners/WindowedGame.h"

#include <emscripten.h>

#include <memory>
#include <string>

namespace {
// The page's game, from its start until the browser stops its frames.
std::unique_ptr<WindowedGame> g_page;
}  // namespace

void reportToPage(int status, bool scripted, const std::string& message) {
    EM_ASM({ Module.qchefStopped($0, $1, UTF8ToString($2)); }, status, scripted ? 1 : 0, message.c_str());
}

int runInPage(const Options& o, const std::string& assets, std::unique_ptr<PlayScript> script) {
    auto game = std::make_unique<WindowedGame>();
    // A web page has no ad network; its stand-in boards only when asked for
    // (for tests). A play script's moves are made for the headless host.
    using Host = WindowedGame::Host;
    const Host host = o.standIns ? Host::StandIns : script ? Host::Silent : Host::Page;
    if (!game->start(o, assets, script.get(), host)) {
        reportToPage(1, script != nullptr, "the game could not start");
        return 1;
    }
    g_page = std::move(game);
    WindowedGame* page = g_page.get();
    // The script lives as long as its runner, until the page's game stops.
    std::shared_ptr<PlayScript> played(std::move(script));
    backends::runInBrowser(
        page->platform, *page->engine, [page](engine::Engine&) { return page->beforeStep(); }, o.fast,
        [page, played] {
            const int status = page->finish();
            const bool scripted = page->runner != nullptr;
            const std::string message = scripted ? page->runner->message() : std::string();
            g_page.reset();
            reportToPage(status, scripted, message);
        });
    return 0;
}

// The page's WebGL context came back after it was lost: the renderer is made
// again on it and the pictures go up again as they are drawn; the scene and
// its step stay as they were. 1 when it worked.
extern "C" EMSCRIPTEN_KEEPALIVE int qchef_restore_graphics() {
    return g_page && g_page->platform.remakeRenderer() ? 1 : 0;
}

// The browser's back gesture: the page turns it into the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void qchef_back() {
    if (g_page) {
        g_page->engine->input().queueKey(engine::KeyCode::Back);
    }
}
#endif
