// Pani puri, view 4: the potato for the filling. Five taps on the peeler peel
// the boiled potato, the potato is dragged onto a plate and the masher,
// dropped on it, mashes it in five beats.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <memory>

class PaniPuriView_4 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "PaniPuriView_4";
    static constexpr int kLastSeqNo = 4;
    static constexpr int kPeelStrokes = 5;

    static std::unique_ptr<PaniPuriView_4> create();
    static std::unique_ptr<engine::Scene> createScene();

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 1.0f); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}
    /// The potato's next picture: 1 to 5 while peeling, 6 to 10 while mashing.
    void changePotatoTexture();

    ViewFrame frame;

    engine::Sprite* cuttingBoard() const { return m_cuttingBoard; }
    engine::Sprite* potato() const { return m_potato; }
    engine::Sprite* peeler() const { return m_peeler; }
    engine::Sprite* plate() const { return m_plate; }
    engine::Sprite* masher() const { return m_masher; }
    /// The number of the potato picture shown last (0 before the first stroke).
    int potatoStage() const { return m_potatoStage; }

private:
    PaniPuriView_4() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void onTouchBegan(engine::Vec2 p);
    void onTouchEnded(engine::Vec2 p);

    void peelStroke();
    void potatoToPlate();
    void mash();

    int m_potatoStage = 0;

    engine::Sprite* m_cuttingBoard = nullptr;
    engine::Sprite* m_potato = nullptr;
    engine::Sprite* m_peeler = nullptr;
    engine::Sprite* m_plate = nullptr;
    engine::Sprite* m_masher = nullptr;
};
