// Samosa, view 1: the dough for the wrappers. The flour pack, the salt jar,
// the jug and the whisk are dragged onto the mixing bowl one after the
// other; the whisk then stirs and the loose ingredients fade into dough.
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Dough.h"

#include <memory>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class SamosaView_1 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "SamosaView_1";
    static constexpr int kLastSeqNo = 5;

    static std::unique_ptr<SamosaView_1> create();
    static std::unique_ptr<engine::Scene> createScene();

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0.5f); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}
    void showSaltParticle() { m_dough.showSaltParticle(); }

    ViewFrame frame;

    /// The prop the player may pick up at step seqNo (1..4).
    engine::Sprite* propOfStep(int seqNo);
    const Dough& station() const { return m_dough; }
    engine::Sprite* dough() const { return m_dough.dough(); }

private:
    SamosaView_1() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();

    Dough m_dough;
};
