// Bhel puri, view 4: eating. Every touch bites a piece out of the bhel puri;
// the eleventh finishes the dish.
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Eating.h"

#include <memory>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class BhelPuriView_4 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "BhelPuriView_4";
    static constexpr int kBites = 11;

    static std::unique_ptr<BhelPuriView_4> create();
    static std::unique_ptr<engine::Scene> createScene();

    /// Draws the finished bhel puri into the bite canvas and hides its picture.
    void eat() { m_eating.serve(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}

    ViewFrame frame;

    engine::Sprite* bhelPuri() const { return m_eating.piece(0); }

private:
    BhelPuriView_4() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();

    Eating m_eating;
};
