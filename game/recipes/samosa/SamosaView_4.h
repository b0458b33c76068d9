// Samosa, view 4: chopping. One vegetable per visit lies on the board: the
// knife chops it and the chopped vegetable goes onto a plate. The view then
// comes back for the next vegetable, four in all (WHichBhel_VegCutting).
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <memory>

class SamosaView_4 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "SamosaView_4";
    static constexpr int kLastSeqNo = 3;
    /// Knife drops a vegetable takes: vegetable 1 two, the others one (their
    /// cut counter starts at 1).
    static constexpr int kCutsToChop = 2;

    static std::unique_ptr<SamosaView_4> create();
    static std::unique_ptr<engine::Scene> createScene();

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}

    ViewFrame frame;

    engine::Sprite* knife() const { return m_knife; }
    engine::Sprite* vegetable() const { return m_vegetable; }
    engine::Sprite* plate() const { return m_plate; }
    /// The vegetable 1..4 of this visit.
    int vegetableNumber() const { return m_number; }
    int cutCount() const { return m_cuts; }

private:
    SamosaView_4() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void onTouchBegan(engine::Vec2 p);
    void onTouchMoved(engine::Vec2 p);
    void onTouchEnded(engine::Vec2 p);
    void dropKnife(engine::Vec2 p);
    void firstCut();
    void chop();
    void dropVegetable(engine::Vec2 p);

    engine::Sprite* m_vegetable = nullptr;
    engine::Sprite* m_plate = nullptr;
    engine::Sprite* m_knife = nullptr;

    int m_number = 1;  // WHichBhel_VegCutting when the view was built
    int m_cuts = 0;    // knife drops on the vegetable (starting at 1 but for vegetable 1)
};
