// Pani puri, view 1: the puri dough. Flour, salt and water are dragged into
// the bowl one after the other; the whisk then stirs them into dough.
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Dough.h"

#include <memory>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class PaniPuriView_1 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "PaniPuriView_1";
    static constexpr int kLastSeqNo = 5;

    static std::unique_ptr<PaniPuriView_1> create();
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
    engine::Sprite* batter() const { return m_dough.dough(); }

private:
    PaniPuriView_1() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();

    Dough m_dough;
};
