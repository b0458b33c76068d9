// Samosa, view 7: eating. Every touch bites a piece out of the samosa; the
// fourteenth finishes the dish.
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Eating.h"

#include <memory>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class SamosaView_7 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "SamosaView_7";
    static constexpr int kBites = 14;

    static std::unique_ptr<SamosaView_7> create();
    static std::unique_ptr<engine::Scene> createScene();

    /// Draws the samosa into the bite canvas and hides its picture.
    void eat() { m_eating.serve(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}

    ViewFrame frame;

    engine::Sprite* samosa() const { return m_eating.piece(0); }

private:
    SamosaView_7() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();

    Eating m_eating;
};
