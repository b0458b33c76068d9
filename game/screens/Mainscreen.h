// The title screen: an animated kitchen with the game's title, the play,
// video and more-apps buttons; the back key opens the quit popup.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/Layout.h"
#include "shared/Screen.h"

#include <memory>

class Mainscreen : public engine::Layer, public LayoutFactors {
public:
    /// The class's name: its scene's and the router's.
    static constexpr const char* kName = "Mainscreen";
    static std::unique_ptr<Mainscreen> create();
    static std::unique_ptr<engine::Scene> createScene();

    /// Opens the maker's developer page.
    void MoreApp();

private:
    Mainscreen() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    bool onTouchBegan(const engine::Touch& touch);
    void onKeyReleased(engine::KeyCode key);

    engine::Vec2 m_touchPoint;
    engine::Sprite* m_playButton = nullptr;
    engine::Sprite* m_videoButton = nullptr;
    engine::Sprite* m_moreAppsButton = nullptr;
};
