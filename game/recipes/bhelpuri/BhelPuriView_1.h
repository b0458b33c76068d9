// Bhel puri, view 1: chopping. One vegetable per visit: the knife cuts it on
// the board, then it goes onto the plate; four visits in a row, one for each
// vegetable (WHichBhel_VegCutting).
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <memory>
#include <string>

class BhelPuriView_1 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "BhelPuriView_1";
    static constexpr int kLastSeqNo = 3;
    static constexpr int kVegetables = 4;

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
    static std::string vegetableFile(int vegetable, int stage);

    engine::Sprite* knife() const { return m_knife; }
    engine::Sprite* vegetable() const { return m_vegetable; }
    engine::Sprite* plate() const { return m_plate; }
    int vegetableNumber() const { return m_vegetableNumber; }
    int cutCount() const { return m_cutCount; }

private:
    BhelPuriView_1() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void onTouchBegan(engine::Vec2 p);
    void onTouchMoved(engine::Vec2 p);
    void onTouchEnded(engine::Vec2 p);

    void firstCut();
    void cut();
    void toPlate();
    void setVegetableStage(int stage);

    int m_vegetableNumber = 1;
    int m_cutCount = 0;

    engine::Sprite* m_vegetable = nullptr;
    engine::Sprite* m_plate = nullptr;
    engine::Sprite* m_knife = nullptr;
};
