// The settings panel of every cooking view: a round menu button in the
// top-left corner that slides out home, dish list and more apps, and a
// next-dish button in the bottom-right corner. The class and method names
// are part of the game's contract; keep their spelling.
#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "shared/IntArray.h"
#include "shared/Layout.h"
#include "shared/Screen.h"

#include <memory>

class setting_penal : public engine::Layer, public LayoutFactors {
public:
    static constexpr int kActiveTag = 10;
    static constexpr int kInertTag = 100;
    /// The star the menu's more-apps item wears while the menu is out, so
    /// it reads apart from the corner's more-apps button.
    static constexpr const char* kStarName = "moreStar";

    static std::unique_ptr<setting_penal> create();

    /// Slides the three menu items out and makes them active.
    void Setting_btn_effect_Open();
    void Setting_btn_effect_Close();
    void Touch_true();
    void Home_page();
    void Level_page();
    void more_app();

    // For tests.
    engine::Sprite* button(int i) const { return m_buttons[i - 1]; }  // 1..4
    engine::Sprite* nextButton() const { return m_next; }
    engine::Sprite* tray() const { return m_tray; }
    bool isBusy() const { return m_busy; }
    bool isMenuOpen() const { return m_menuOpen; }
    engine::Vec2 corner() const { return m_corner; }

private:
    setting_penal() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void onTouchBegan(engine::Vec2 p);
    bool pressable(int i, engine::Vec2 p) const;
    engine::ActionPtr press(int i) const;
    engine::Vec2 openPosition(int i) const;
    void leave(int route);

    float m_iconScale = 1;
    IntArray<engine::Sprite*, 4> m_buttons{};
    engine::Sprite* m_next = nullptr;
    engine::Sprite* m_tray = nullptr;       // the rail under the items, taking no touch
    static constexpr float kTrayFoot = 46;  // the rail's end round a button's middle, in its picture
    engine::Vec2 m_corner;
    bool m_menuOpen = false;
    bool m_busy = true;
};
