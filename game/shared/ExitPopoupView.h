// The yes/no popup: the quit popup on the title screen, the next-dish popup
// over a cooking view. Which one it is, is read from isEndPopShow and
// isExitShow at each touch. The class name is part of the game's contract.
#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/Screen.h"

#include <memory>

class ExitPopoupView : public engine::Layer, public LayoutFactors {
public:
    static std::unique_ptr<ExitPopoupView> create();

    void TouchOn();
    /// The next dish's picture, over a cooking view (for tests).
    static constexpr const char* kNextDishName = "nextDish";

private:
    ExitPopoupView() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void onTouchBegan(const engine::Vec2& p);
    void close();
    /// The next-dish popup shows its question (no loading screen yet).
    static bool isNextDishChoice();
    /// The loading screen has started: the timers of every layer under the
    /// popup (the panel, the view) are cancelled.
    void cancelPendingHandOver();

    engine::Vec2 m_touchPoint;
    engine::Layer* m_inner = nullptr;
    engine::Sprite* m_yesButton = nullptr;
    engine::Sprite* m_noButton = nullptr;
};
