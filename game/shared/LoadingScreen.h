// The loading screen: a cooking pot, running dots and a bar that fills in
// 6 s, then the route by whichLevelSelected. Shown as an overlay by the
// next-dish popup.
#pragma once

#include "engine/Layer.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "shared/IntArray.h"
#include "shared/Layout.h"
#include "shared/Screen.h"

#include <memory>

class LoadingScreen : public engine::Layer, public LayoutFactors {
public:
    static std::unique_ptr<LoadingScreen> create();

    void playSound();
    void dotAction();
    void levelRedirect();

    engine::ProgressBar* progressBar() const { return m_bar; }

private:
    LoadingScreen() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();

    IntArray<engine::Sprite*, 3> m_dots{};
    engine::ProgressBar* m_bar = nullptr;
};
