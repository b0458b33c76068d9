// Bhel puri, view 1: chopping. One vegetable per visit: the knife cuts it on
// the board, then it goes onto the plate; four visits in a row, one for each
// vegetable (WHichBhel_VegCutting).
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Chopping.h"

#include <memory>

namespace engine {
class Scene;
}

class BhelPuriView_1 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "BhelPuriView_1";
    static constexpr int kLastSeqNo = 3;

    static std::unique_ptr<BhelPuriView_1> create();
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
    /// The vegetable 1..4 of this visit.
    int vegetableNumber() const { return m_chopping.vegetableNumber(); }

private:
    BhelPuriView_1() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();

    Chopping m_chopping;
};
