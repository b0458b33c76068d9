// Pani puri, view 3: frying. Oil into the pan, the burner lit with a
// lighter, the five raw puris dropped one by one into the hot oil, where
// they puff up, then each fried puri lifted with the spoon onto the plate.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <array>
#include <cstdint>
#include <memory>

class PaniPuriView_3 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "PaniPuriView_3";
    static constexpr int kLastSeqNo = 5;
    static constexpr int kPuris = 5;
    /// Opacity of a puri once it has been lifted onto the plate.
    static constexpr std::uint8_t kLiftedOpacity = 250;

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
    void changePuriCount();

    ViewFrame frame;

    engine::Sprite* oilIcon() const { return m_oilIcon; }
    engine::Sprite* oilInPan() const { return m_oilInPan; }
    engine::Sprite* panBack() const { return m_panBack; }
    engine::Sprite* fire() const { return m_fire; }
    engine::Sprite* lighter() const { return m_lighter; }
    engine::Sprite* tipProbe() const { return m_tipProbe; }
    engine::Sprite* plate() const { return m_plate; }
    /// Puri 1..5.
    engine::Sprite* puri(int number) const { return m_puris[number - 1]; }
    engine::Sprite* frySpoon() const { return m_frySpoon; }
    int puriCount() const { return m_puriCount; }
    int selectedPuri() const { return m_selectedPuri; }
    bool puriOnSpoon() const { return m_puriOnSpoon; }
    int touchLogCount() const { return m_touchLogCount; }

private:
    PaniPuriView_3() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void onTouchBegan(engine::Vec2 p);
    void onTouchMoved(engine::Vec2 p);
    void onTouchEnded(engine::Vec2 p);
    void pickPuri(engine::Vec2 p);
    void pourOil();
    void lightBurner();
    void fry(int number);
    void moveSpoon(engine::Vec2 p);
    void setDown();
    void celebrate(engine::Vec2 at, float delay);

    engine::Sprite* m_stove = nullptr;
    engine::Sprite* m_fire = nullptr;
    engine::Sprite* m_panBack = nullptr;
    engine::Sprite* m_oilInPan = nullptr;
    engine::Sprite* m_oilFall = nullptr;
    engine::Sprite* m_oilIcon = nullptr;
    engine::Sprite* m_panFront = nullptr;
    engine::Sprite* m_lighter = nullptr;
    engine::Sprite* m_plate = nullptr;
    std::array<engine::Sprite*, kPuris> m_puris{};
    engine::Sprite* m_frySpoon = nullptr;
    engine::Sprite* m_tipProbe = nullptr;

    int m_touchLogCount = 1;             // numbers the touch-end log lines
    int m_puriCount = 0;                 // puris fried (counted 1.2 s after each drop)
    int m_selectedPuri = 0;              // 1..5 in hand or on the spoon, 0 for none
    bool m_puriOnSpoon = false;          // the spoon carries m_selectedPuri
    std::array<bool, kPuris> m_inPan{};  // a puri in the oil stays there until lifted
};
