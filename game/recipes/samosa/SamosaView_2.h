// Samosa, view 2: the wrappers. On a board the dough is rolled out with a
// rolling pin, cut with a knife, brushed with oil and folded twice: three
// drags (pin, knife, brush) and three taps (rolling, first and second fold).
#pragma once

#include "engine/Action.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <memory>

class SamosaView_2 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "SamosaView_2";
    static constexpr int kLastSeqNo = 7;

    static std::unique_ptr<SamosaView_2> create();
    static std::unique_ptr<engine::Scene> createScene();

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}

    ViewFrame frame;

    /// The prop a touch must hit at step seqNo (1..6).
    engine::Sprite* propOfStep(int seqNo) const;
    engine::Sprite* rollingPin() const { return m_rollingPin; }
    engine::Sprite* rollingPinInUse() const { return m_rollingPinInUse; }
    engine::Sprite* dough() const { return m_dough; }
    engine::Sprite* knife() const { return m_knife; }
    engine::Sprite* oilBowl() const { return m_oilBowl; }
    engine::Sprite* oilBrush() const { return m_oilBrush; }

private:
    SamosaView_2() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void onTouchBegan(engine::Vec2 p);
    void onTouchMoved(engine::Vec2 p);
    void onTouchEnded(engine::Vec2 p);
    /// A knife or brush drop: a hit on the dough ends the drag; a miss
    /// leaves the tool where it was released, still held.
    bool dropOnDough(engine::Vec2 p);

    void putRollingPinDown();
    void roll();
    void cut();
    void oil();
    void fold(int step);
    /// An instant action: the dough takes the picture file (and its size).
    engine::ActionPtr swapDough(const char* file);

    engine::Sprite* m_board = nullptr;
    engine::Sprite* m_dough = nullptr;
    engine::Sprite* m_rollingPin = nullptr;
    engine::Sprite* m_rollingPinInUse = nullptr;
    engine::Sprite* m_oilBowl = nullptr;
    engine::Sprite* m_oilBrush = nullptr;
    engine::Sprite* m_knife = nullptr;
};
