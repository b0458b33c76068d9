// Pani puri, view 3: frying. Oil into the pan, the burner lit with a
// lighter, the five raw puris dropped one by one into the hot oil, where
// they puff up, then each fried puri lifted with the spoon onto the plate.
#pragma once

#include "engine/Layer.h"
#include "shared/Screen.h"
#include "shared/ViewFrame.h"
#include "shared/stations/Frying.h"

#include <memory>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class PaniPuriView_3 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "PaniPuriView_3";
    static constexpr int kLastSeqNo = 5;
    static constexpr int kPuris = 5;

    static std::unique_ptr<PaniPuriView_3> create();
    static std::unique_ptr<engine::Scene> createScene();

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0.5f); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}
    void showSaltParticle() {}
    /// 1.2 s after each drop into the oil: one more puri fried; after the
    /// fifth the lifting step begins.
    void changePuriCount() { m_frying.countInOil(); }

    ViewFrame frame;

    const Frying& frying() const { return m_frying; }
    engine::Sprite* plate() const { return m_plate; }
    int touchLogCount() const { return m_touchLogCount; }

private:
    PaniPuriView_3() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void declareSteps();
    void bringPlate();

    Frying m_frying;
    engine::Sprite* m_plate = nullptr;
    int m_touchLogCount = 1;  // numbers the touch-end log lines
};
