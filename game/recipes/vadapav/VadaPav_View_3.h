// Vada pav, view 3: frying. Oil into the pan, the stove lit with a lighter,
// each of the five vadas dipped in batter (it drops into the pan and
// browns), then the fried vadas lifted one by one onto the serving plate.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <array>
#include <memory>

class VadaPav_View_3 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "VadaPav_View_3";
    static constexpr int kLastSeqNo = 5;
    static constexpr int kVadas = 5;
    /// Opacity of a vada once it lies on the serving plate.
    static constexpr std::uint8_t kServedOpacity = 250;

    static std::unique_ptr<VadaPav_View_3> create();
    static std::unique_ptr<engine::Scene> createScene();

    // Name is part of the scene contract (scripts, traces); keep its spelling.
    void chnageSeqNo() { frame.advanceStep(kLastSeqNo, 0.5f); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}
    /// 1.2 s after each dip: one more vada fried; after the fifth the
    /// serving step begins.
    void changeVadaCount();

    ViewFrame frame;

    engine::Sprite* oilBottle() const { return m_oilBottle; }
    engine::Sprite* oilInPan() const { return m_oilInPan; }
    engine::Sprite* panFront() const { return m_panFront; }
    engine::Sprite* fire() const { return m_fire; }
    engine::Sprite* lighter() const { return m_lighter; }
    engine::Sprite* probe() const { return m_probe; }
    engine::Sprite* plate() const { return m_plate; }
    /// Vada 1..5.
    engine::Sprite* vada(int number) const { return m_vadas[number - 1]; }
    engine::Sprite* bowlFront() const { return m_bowlFront; }
    engine::Sprite* spoon() const { return m_spoon; }
    int pickedVada() const { return m_pickedVada; }
    int friedCount() const { return m_friedCount; }
    bool isCarrying() const { return m_carrying; }

private:
    VadaPav_View_3() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void onTouchBegan(engine::Vec2 p);
    void onTouchMoved(engine::Vec2 p);
    void onTouchEnded(engine::Vec2 p);
    void pickVada(engine::Vec2 p);
    void pourOil();
    void lightStove();
    void dip(int number);
    void moveSpoon(engine::Vec2 p);
    void serve();
    void celebrate(engine::Vec2 at, float delay);

    engine::Sprite* m_fire = nullptr;
    engine::Sprite* m_oilInPan = nullptr;
    engine::Sprite* m_oilStream = nullptr;
    engine::Sprite* m_oilBottle = nullptr;
    engine::Sprite* m_panFront = nullptr;
    engine::Sprite* m_lighter = nullptr;
    engine::Sprite* m_probe = nullptr;
    engine::Sprite* m_plate = nullptr;
    std::array<engine::Sprite*, kVadas> m_vadas{};
    engine::Sprite* m_bowlBack = nullptr;
    engine::Sprite* m_batter = nullptr;
    engine::Sprite* m_bowlFront = nullptr;
    engine::Sprite* m_spoon = nullptr;

    int m_pickedVada = 0;                 // 1..5 under the finger or on the spoon, 0 for none
    int m_friedCount = 0;                 // vadas dipped so far (counted 1.2 s after each dip)
    bool m_carrying = false;              // the spoon holds m_pickedVada
    std::array<bool, kVadas> m_dipped{};  // a dipped vada stays in the pan until served
};
