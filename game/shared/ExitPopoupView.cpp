// The yes/no popup.
#include "shared/ExitPopoupView.h"

#include "app/GameState.h"
#include "engine/Engine.h"
#include "shared/Dishes.h"
#include "shared/LoadingScreen.h"

#include <cmath>

using namespace engine;

std::unique_ptr<ExitPopoupView> ExitPopoupView::create() {
    return buildLayer<ExitPopoupView>();
}

bool ExitPopoupView::init() {
    // The back key silences the sound effects. On the next-dish popup it
    // then closes the popup, as "no" does, and the view under it does not
    // hear that key; the quit popup stays open.
    KeyListener keys;
    keys.keeps = [](KeyCode key) { return key == KeyCode::Back && isNextDishChoice(); };
    keys.released = [this](KeyCode key) {
        if (key != KeyCode::Back) {
            return;
        }
        const bool closes = isNextDishChoice();
        Engine::get().audio().stopAllEffects();
        if (closes) {
            isExitShow = false;
            close();
        }
    };
    addKeyListener(keys);
    computeLayoutFactors();

    TouchAllAtOnce touch;
    touch.began = [this](const std::vector<Touch>& t) { onTouchBegan(t.front().location); };
    touch.moved = [this](const std::vector<Touch>& t) { m_touchPoint = t.front().location; };
    touch.ended = [this](const std::vector<Touch>& t) { m_touchPoint = t.front().location; };
    touch.cancelled = touch.ended;
    addTouchListener(touch);

    m_inner = addChild(std::make_unique<Layer>(), 10);
    storeSetting("rectads", true);

    const Size win = Engine::get().scenes().getWinSize();
    // The backdrop is see-through: the board's own veil dims the scene, which
    // stays in sight behind the question.
    addSprite(*m_inner, "loading_LandScape_background.png", {win.width / 2, win.height / 2}, 0, POSX, POSY)
        ->setOpacity(0);
    addSprite(*m_inner, "exit_LandsacpeBg.png", {win.width / 2, win.height / 2}, 0, 1.5f * POSAVG,
              1.5f * POSAVG);
    addSprite(*m_inner, isFromMainScreen ? "exit_title_2.png" : "exit_title_1.png",
              {win.width / 2, 530 * POSY + 60}, 0, 1.4f * POSX, 1.4f * POSY);
    m_noButton =
        addSprite(*m_inner, "exit_no.png", {700 * POSX + 150, 202 * POSY}, 0, 1.1f * POSX, 1.2f * POSY);
    m_yesButton =
        addSprite(*m_inner, "exit_yes.png", {326 * POSX - 150, 202 * POSY}, 0, 1.1f * POSX, 1.2f * POSY);
    // Over a cooking view the question shows what comes next: the next
    // dish's picture and name between the answers, bobbing gently. It takes
    // no touch.
    const DishRow* dish = dishes::byRoute(whichLevelSelected);
    if (const DishRow* next = !isEndPopShow && dish ? dishes::next(*dish) : nullptr) {
        Sprite* icon =
            addSprite(*m_inner, next->icon, {win.width / 2, 252 * POSY}, 1, 0.62f * POSX, 0.62f * POSY);
        icon->setName(kNextDishName);
        icon->setFlourish(
            [](float t) {
                engine::Pose p;
                p.offset = {0, 6 * std::sin(t * 3.9f)};
                return p;
            },
            1e9f);
        addSprite(*m_inner, next->title, {win.width / 2, 170 * POSY}, 1, 0.5f * POSX, 0.5f * POSY);
    }
    TouchOn();
    return true;
}

bool ExitPopoupView::isNextDishChoice() {
    return !isEndPopShow && isExitShow && !isLoadingScreen;
}

void ExitPopoupView::TouchOn() {
    setTouchEnabled(true);
}

void ExitPopoupView::onTouchBegan(const Vec2& p) {
    m_touchPoint = p;
    if (isLoadingScreen) {
        return;
    }
    const bool yes = m_yesButton->getBoundingBox().containsPoint(p);
    const bool no = m_noButton->getBoundingBox().containsPoint(p);
    if (!isEndPopShow) {
        // The next-dish popup.
        if (yes && isExitShow) {
            isExitShow = false;
            isLoadingScreen = true;
            const DishRow* dish = dishes::byRoute(whichLevelSelected);
            if (const DishRow* next = dish ? dishes::next(*dish) : nullptr) {
                whichLevelSelected = next->routeCode;
            }
            m_inner->setScale(0);
            if (auto loading = LoadingScreen::create()) {
                addChild(std::move(loading), 1000);
                cancelPendingHandOver();
            }
        } else if (no && isExitShow) {
            isExitShow = false;
            close();
        }
        return;
    }
    // The quit popup.
    if (yes) {
        isEndPopShow = false;
        m_inner->setScale(0);
        Engine::get().audio().stopAllEffects();
        unscheduleUpdate();
        unscheduleAllCallbacks();
        Engine::get().scenes().end();
    } else if (no) {
        isEndPopShow = false;
        close();
    }
}

void ExitPopoupView::cancelPendingHandOver() {
    // "Yes" wins: the steps and hand-over still pending in the view under the
    // popup (and the panel's home or dish list) would replace the loading
    // screen's scene before it routes.
    for (Node* n = getParent(); n && n->getParent(); n = n->getParent()) {
        n->unscheduleAllCallbacks();
    }
}

void ExitPopoupView::close() {
    storeSetting("rectads", false);
    removeFromParent();
}
