// The loading screen and its route.
#include "shared/LoadingScreen.h"

#include "app/GameState.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "shared/Navigation.h"

#include <string>
#include <vector>

using namespace engine;

std::unique_ptr<LoadingScreen> LoadingScreen::create() {
    return buildLayer<LoadingScreen>();
}

bool LoadingScreen::init() {
    computeLayoutFactors();
    storeSetting("rectads", true);
    addKeyListener({[](KeyCode key) {
        if (key == KeyCode::Back) {
            Engine::get().audio().stopAllEffects();  // the screen stays
        }
    }});
    // playSound() raises isGameLoaded, so the sound and the host call run only for a loading
    // screen that finds the flag still down.
    if (!isGameLoaded) {
        playSound();
        Engine::get().callHost("cacheInterstitial");
    }

    const Size win = Engine::get().scenes().getWinSize();
    addSprite(*this, "loading_LandScape_background.png", {win.width / 2, win.height / 2}, 0, POSX, POSY);
    Sprite* pot = addSprite(*this, "LoadingAnim1.png", {win.width / 2, 660 * POSY + 50}, 0, POSX, POSY);
    addSprite(*this, "Loading_loading.png", {524 * POSX - 15, 585 * POSY + 50}, 0, POSX, POSY);
    const float dotX[3] = {597, 607, 617};
    for (int i = 0; i < 3; ++i) {
        // The dots start at scale 0 and stay unseen until their own action grows them.
        m_dots[i] =
            addSprite(*this, "Loading_dot_animation.png", {dotX[i] * POSX - 15, 575 * POSY + 50}, 0, 0, 0);
    }
    Sprite* barBack =
        addSprite(*this, "LoadingScreen_ProgressBack.png", {win.width / 2, 570 * POSY}, 0, POSX, POSY);
    m_bar = barBack->addChild(ProgressBar::create("LoadingScreen_ProgressFront.png"), 3);
    m_bar->setType(ProgressBar::Type::Bar);
    m_bar->setAnchorPoint({1, 0});
    m_bar->setMidpoint({0, 1});
    m_bar->setBarChangeRate({1, 0});
    m_bar->setPosition(485 * POSX, POSY);
    m_bar->setPercentage(0);

    std::vector<std::string> frames;
    // The 23 frames at 0.1 s take 2.3 s; the pot then turns half round in 0.5 s and snaps upright
    // before the loop begins again.
    for (int i = 1; i <= 23; ++i) {
        frames.push_back("LoadingAnim" + std::to_string(i) + ".png");
    }
    pot->runAction(
        repeatForever(sequence(delay(0), animate(frames, 0.1), rotateBy(0.5, 180), rotateTo(0, 0))));
    for (int i = 0; i < 3; ++i) {
        const double n = i + 1;
        // Each dot's loop lasts n + 0.1 + (4 - n) = 4.1 s, which keeps the three in step: they
        // appear after 1, 2 and 3 s and shrink together, as each loop's end calls dotAction() for
        // all of them.
        m_dots[i]->runAction(repeatForever(
            sequence(delay(n), scaleTo(0.1, 1.0f), delay(4 - n), callFunc([this] { dotAction(); }))));
    }
    // The fill time matches the 6 s timer below; change both together, or the route starts before
    // or after the bar is full.
    m_bar->runAction(sequence(delay(0), progressTo(6, 100)));
    scheduleOnce("levelRedirect", 6, [this] { levelRedirect(); });
    // No screen inherits input that the one before it switched off.
    setTouchEnabled(true);
    return true;
}

void LoadingScreen::playSound() {
    isGameLoaded = true;
    ::playSound("fombrick_loading.mp3");
}

void LoadingScreen::dotAction() {
    for (Sprite* dot : m_dots) {
        dot->runAction(scaleTo(0.1, 0));
    }
}

void LoadingScreen::levelRedirect() {
    // The flags drop 0.4 s after the route is asked for, and only if this layer still runs its
    // actions then.
    runAction(sequence(delay(0.4), callFunc([] {
                           isLoadingScreen = false;
                           isExitShow = false;
                       })));
    navigation::toRoute(whichLevelSelected);
}
