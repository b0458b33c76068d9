// Vada pav, view 4: eating. Every touch bites a piece out of the vada pav;
// the seventeenth finishes the dish.
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Eating.h"

#include <memory>

namespace engine {
class Scene;
}

class VadaPav_View_4 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "VadaPav_View_4";
    static constexpr int kBites = 17;

    static std::unique_ptr<VadaPav_View_4> create();
    static std::unique_ptr<engine::Scene> createScene();

    /// Draws the finished vada pav into the bite canvas and hides its pictures.
    void eat() { m_eating.serve(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}

    ViewFrame frame;

private:
    VadaPav_View_4() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();

    Eating m_eating;
};
