#include "app/Application.h"

#include "app/SceneRouter.h"
#include "app/ScreenProfile.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "screens/Mainscreen.h"
#include "shared/Layout.h"

bool Application::applicationDidFinishLaunching() {
    SceneRouter::installNavigation();
    engine::Engine& e = engine::Engine::get();
    e.platform().setWindowTitle(kWindowName);
    e.scenes().setDisplayStats(false);
    e.scenes().setAnimationInterval(1.0 / 60.0);
    // Before the design size is set, the window size is the screen's pixels.
    const engine::Size screen = e.scenes().getWinSize();
    applyScreenProfile(screen.width, screen.height);
    // Stretch policy: the design space fills the screen on both axes.
    e.scenes().setDesignResolution(kDesignSize.width, kDesignSize.height);
    auto title = Mainscreen::createScene();
    if (!title) {
        return false;
    }
    e.scenes().runWithScene(std::move(title));
    return true;
}

void Application::applicationDidEnterBackground() {
    engine::Engine& e = engine::Engine::get();
    e.scenes().stopAnimation();
    e.audio().pauseMusic();
    e.audio().pauseAllEffects();
}

void Application::applicationWillEnterForeground() {
    engine::Engine& e = engine::Engine::get();
    e.scenes().startAnimation();
    e.audio().resumeMusic();
    e.audio().resumeAllEffects();
}
