// The settings panel.
#include "shared/setting_penal.h"

#include "app/GameState.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "shared/Dishes.h"
#include "shared/ExitPopoupView.h"
#include "shared/Navigation.h"

#include <string>

using namespace engine;

// Builds the panel with its menu button, three items stacked beneath it, the rail and the
// next-dish button, then turns touches into timed callbacks. A touch passes through onTouchBegan,
// which uses a button's tag and m_busy to decide whether it counts, plays the press animation and
// schedules the method that does the work. Touch_true clears m_busy once the animations have had
// time to finish. Leaving for another scene goes through leave, while the store page opens from
// the panel itself.
std::unique_ptr<setting_penal> setting_penal::create() {
    return buildLayer<setting_penal>();
}

bool setting_penal::init() {
    computeLayoutFactors();
    storeSetting("rectads", false);
    m_iconScale = isIphone5 ? 0.9f : 1.0f;
    m_corner = {60 * POSX - static_cast<float>(i5_Width), 768 * POSY - 60};
    // The rail the items slide out on, from under the menu button; folded
    // (no width) while the menu is in.
    m_tray = addSprite(*this, "menu_tray.png", m_corner, 0, 0, POSY * m_iconScale);
    // Anchored kTrayFoot picture points from its left end, the rail keeps that spot on the menu
    // button's middle and grows to the right as its x scale rises from 0.
    m_tray->setAnchorPoint({kTrayFoot / m_tray->getContentSize().width, 0.5f});
    // Falling z keeps the menu button on top while all four share the corner.
    const int z[4] = {4, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = addSprite(*this, "Setting_" + std::to_string(i + 1) + ".png", m_corner, z[i],
                                 POSX * m_iconScale, POSY * m_iconScale);
        m_buttons[i]->setTag(kInertTag);
    }
    m_buttons[0]->setTag(kActiveTag);
    m_buttons[3]->setTexture("more-apps.png");
    const Size item = m_buttons[3]->getContentSize();
    // At its foot, clear of the dish's title beside the row.
    Sprite* star = addSprite(*m_buttons[3], "menu_more_star.png", {item.width / 2 + 14, 8}, 1);
    star->setName(kStarName);
    star->setVisible(false);

    m_next = addSprite(*this, "NextBtn.png", at(970, 130), 10);
    if (dishes::isLast(whichLevelSelected)) {
        m_next->setScale(0);  // no dish comes next
    }
    // Touches on the four menu buttons are ignored for the panel's first 1.5 seconds.
    m_busy = true;
    scheduleOnce("Touch_true", 1.5f, [this] { Touch_true(); });

    TouchAllAtOnce touch;
    // Only the first finger of a batch acts, so two fingers landing together make one press.
    touch.began = [this](const std::vector<Touch>& t) { onTouchBegan(t.front().location); };
    touch.ended = [](const std::vector<Touch>&) {};
    touch.cancelled = touch.ended;
    addTouchListener(touch);
    return true;
}

// i counts from 1, as in pressable and press. Before the i5_Width shift and POSX, items 2, 3 and 4
// stand at x 150, 240 and 330.
Vec2 setting_penal::openPosition(int i) const {
    return {POSX * static_cast<float>((i - 1) * 90 + 60 - i5_Width), m_corner.y};
}

bool setting_penal::pressable(int i, Vec2 p) const {
    const Sprite* b = m_buttons[i - 1];
    return !m_busy && b->getTag() == kActiveTag && b->getBoundingBox().containsPoint(p);
}

// Dips by 0.05 and returns, 0.6 seconds in all: an m_iconScale of 0.9 goes to 0.85 and back.
ActionPtr setting_penal::press(int i) const {
    const float fx = i == 4 ? POSAVG : POSX, fy = i == 4 ? POSAVG : POSY;
    return sequence(scaleTo(0.3, (m_iconScale - 0.05f) * fx, (m_iconScale - 0.05f) * fy),
                    scaleTo(0.3, m_iconScale * fx, m_iconScale * fy));
}

void setting_penal::onTouchBegan(Vec2 p) {
    if (isLoadingScreen || isExitShow) {
        return;
    }
    if (m_next->getBoundingBox().containsPoint(p)) {
        playSound("Button_Click.mp3");
        // isExitShow blocks further touches here, so it is set only when a popup was really
        // created.
        if (auto popup = ExitPopoupView::create()) {
            addChild(std::move(popup), 1000);
            isExitShow = true;
        }
    }
    if (pressable(1, p)) {
        playSound("Button_Click.mp3");
        m_busy = true;
        // 0.8 seconds outlasts both the 0.5 second slide and the 0.6 second press, so a second tap
        // can't reverse the menu midway.
        scheduleOnce("Touch_true", 0.8f, [this] { Touch_true(); });
        if (m_menuOpen) {
            m_menuOpen = false;
            scheduleOnce("Setting_btn_effect_Close", 0, [this] { Setting_btn_effect_Close(); });
            m_buttons[0]->runAction(spawn(press(1), rotateTo(0.3, -720)));
        } else {
            m_menuOpen = true;
            scheduleOnce("Setting_btn_effect_Open", 0, [this] { Setting_btn_effect_Open(); });
            m_buttons[0]->runAction(spawn(press(1), rotateTo(0.3, 720)));
        }
    } else if (pressable(2, p)) {
        playSound("Button_Click.mp3");
        scheduleOnce("Home_page", 0.2f, [this] { Home_page(); });
        m_buttons[1]->runAction(press(2));
    } else if (pressable(3, p)) {
        playSound("Button_Click.mp3");
        m_busy = true;
        m_buttons[2]->setScale(POSAVG * m_iconScale);
        m_buttons[2]->stopAllActions();
        scheduleOnce("Touch_true", 0.8f, [this] { Touch_true(); });
        scheduleOnce("Level_page", 0.4f, [this] { Level_page(); });
        m_buttons[2]->runAction(press(3));
    } else if (pressable(4, p)) {
        playSound("Button_Click.mp3");
        m_busy = true;
        // more_app doesn't go through leave, so the panel needs this release to take touches
        // again.
        scheduleOnce("Touch_true", 0.8f, [this] { Touch_true(); });
        scheduleOnce("more_app", 0.4f, [this] { more_app(); });
        m_buttons[3]->runAction(press(4));
    }
}

// Also called by BiteCanvas::finishDish, without a press. The items turn active at once, and since
// pressable tests their current boxes, they can be hit while still sliding.
void setting_penal::Setting_btn_effect_Open() {
    for (int i = 2; i <= 4; ++i) {
        m_buttons[i - 1]->runAction(moveTo(0.5, openPosition(i)));
        m_buttons[i - 1]->setTag(kActiveTag);
    }
    m_buttons[3]->getChildByName(kStarName)->setVisible(true);
    // Open, the rail reaches from the menu button to past the last item.
    const float reach = openPosition(4).x - m_corner.x + 2 * kTrayFoot * POSX * m_iconScale;
    // An unfinished fold would otherwise keep driving the same scale.
    m_tray->stopAllActions();
    m_tray->runAction(scaleTo(0.5, reach / m_tray->getContentSize().width, POSY * m_iconScale));
}

void setting_penal::Setting_btn_effect_Close() {
    for (int i = 2; i <= 4; ++i) {
        m_buttons[i - 1]->runAction(moveTo(0.5, m_corner));
        // Inert from the start of the slide, so an item on its way in takes no touch.
        m_buttons[i - 1]->setTag(kInertTag);
    }
    m_buttons[3]->getChildByName(kStarName)->setVisible(false);
    m_tray->stopAllActions();
    m_tray->runAction(scaleTo(0.5, 0, POSY * m_iconScale));
}

void setting_penal::Touch_true() {
    m_busy = false;
}

void setting_penal::leave(int route) {
    Engine::get().audio().stopAllEffects();
    // Pending callbacks go before the scene changes, including the Touch_true that a dish-list
    // press set for 0.8 seconds, after its own 0.4.
    stopAllActions();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    // The same global tells init whether a next dish exists, so it is updated before the new scene
    // is built.
    whichLevelSelected = route;
    // At once, without a fade.
    if (auto scene = navigation::sceneForRoute(route)) {
        Engine::get().scenes().replaceScene(std::move(scene));
    }
}

void setting_penal::Home_page() {
    leave(0);
}

void setting_penal::Level_page() {
    leave(1);
}

void setting_penal::more_app() {
    navigation::openStorePage();
}
