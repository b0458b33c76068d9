// Samosa, view 2: the wrappers. On a board the dough is rolled out with a
// rolling pin, cut with a knife, brushed with oil and folded twice: three
// drags (pin, knife, brush) and three taps (rolling, first and second fold).
#pragma once

#include "engine/Layer.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Rolling.h"

#include <memory>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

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

    /// The board: dough, rolling pin and the pin in use.
    const Rolling& rolling() const { return m_rolling; }
    engine::Sprite* knife() const { return m_knife; }
    engine::Sprite* oilBowl() const { return m_oilBowl; }
    engine::Sprite* oilBrush() const { return m_oilBrush; }

private:
    SamosaView_2() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void declareSteps();

    void cut();
    void oil();
    void fold(int step);

    Rolling m_rolling;
    engine::Sprite* m_oilBowl = nullptr;
    engine::Sprite* m_oilBrush = nullptr;
    engine::Sprite* m_knife = nullptr;
};
