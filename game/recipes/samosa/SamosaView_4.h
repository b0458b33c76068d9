// Samosa, view 4: chopping. One vegetable per visit lies on the board: the
// knife chops it and the chopped vegetable goes onto a plate. The view then
// comes back for the next vegetable, four in all (WHichBhel_VegCutting).
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Chopping.h"

#include <memory>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class SamosaView_4 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "SamosaView_4";
    static constexpr int kLastSeqNo = 3;
    static constexpr int kCutsToChop = Chopping::kCutsToChop;

    static std::unique_ptr<SamosaView_4> create();
    static std::unique_ptr<engine::Scene> createScene();

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}

    ViewFrame frame;

    engine::Sprite* knife() const { return m_chopping.knife(); }
    engine::Sprite* vegetable() const { return m_chopping.vegetable(); }
    engine::Sprite* plate() const { return m_chopping.plate(); }
    /// The vegetable 1..4 of this visit.
    int vegetableNumber() const { return m_chopping.vegetableNumber(); }
    int cutCount() const { return m_chopping.cutCount(); }

private:
    SamosaView_4() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();

    Chopping m_chopping;
};
