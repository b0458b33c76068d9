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
}

class SamosaView_4 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "SamosaView_4";
    static constexpr int kLastSeqNo = 3;

    static std::unique_ptr<SamosaView_4> create();
    static std::unique_ptr<engine::Scene> createScene();

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}

    ViewFrame frame;

    /// The board: knife, vegetable, plate, the vegetable's number and cuts.
    const Chopping& chopping() const { return m_chopping; }

private:
    SamosaView_4() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();

    Chopping m_chopping;
};
