// Bhel puri, view 1: chopping. One vegetable per visit: the knife cuts it on
// the board, then it goes onto the plate; four visits in a row, one for each
// vegetable (WHichBhel_VegCutting).
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Chopping.h"

#include <memory>
#include <string>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class BhelPuriView_1 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "BhelPuriView_1";
    static constexpr int kLastSeqNo = 3;
    static constexpr int kVegetables = Chopping::kVegetables;

    static std::unique_ptr<BhelPuriView_1> create();
    static std::unique_ptr<engine::Scene> createScene();

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}

    ViewFrame frame;

    /// The picture of vegetable 1..4 at a stage: 1 whole, 2 half cut
    /// (vegetable 1 only), 4 cut.
    static std::string vegetableFile(int vegetable, int stage) {
        return Chopping::vegetableFile(vegetable, stage);
    }

    engine::Sprite* knife() const { return m_chopping.knife(); }
    engine::Sprite* vegetable() const { return m_chopping.vegetable(); }
    engine::Sprite* plate() const { return m_chopping.plate(); }
    int vegetableNumber() const { return m_chopping.vegetableNumber(); }
    int cutCount() const { return m_chopping.cutCount(); }

private:
    BhelPuriView_1() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();

    Chopping m_chopping;
};
