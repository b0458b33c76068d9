// Samosa, view 3: frying. Oil into the pan, the stove lit with a lighter,
// the four filled samosas dropped one by one into the hot oil, where they
// fry golden, then lifted out with the frying spoon onto the paper-lined
// tray.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <array>
#include <cstdint>
#include <memory>

class SamosaView_3 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "SamosaView_3";
    static constexpr int kLastSeqNo = 5;
    static constexpr int kSamosas = 4;
    /// Opacity of a samosa taken out of the oil and back on the tray.
    static constexpr std::uint8_t kOnTrayOpacity = 250;

    static std::unique_ptr<SamosaView_3> create();
    static std::unique_ptr<engine::Scene> createScene();

    // Name is part of the scene contract (scripts, traces); keep its spelling.
    void chnageSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}
    /// 1.2 s after each drop into the oil: one more samosa in the pan; after
    /// the fourth the lifting-out step begins.
    void changeSamosaCount();

    ViewFrame frame;

    engine::Sprite* oilBottle() const { return m_oilBottle; }
    engine::Sprite* oilInPan() const { return m_oilInPan; }
    engine::Sprite* oilStream() const { return m_oilStream; }
    engine::Sprite* panBack() const { return m_panBack; }
    engine::Sprite* flame() const { return m_flame; }
    engine::Sprite* lighter() const { return m_lighter; }
    engine::Sprite* probe() const { return m_probe; }
    engine::Sprite* tray() const { return m_tray; }
    engine::Sprite* paper() const { return m_paper; }
    engine::Sprite* spoon() const { return m_spoon; }
    /// Samosa 1..4.
    engine::Sprite* samosa(int number) const { return m_samosas[number - 1]; }
    int samosasInPan() const { return m_inPanCount; }
    int selectedSamosa() const { return m_selected; }
    bool isHolding() const { return m_holding; }
    int logCount() const { return m_logCount; }

private:
    SamosaView_3() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void onTouchBegan(engine::Vec2 p);
    void onTouchMoved(engine::Vec2 p);
    void onTouchEnded(engine::Vec2 p);
    void pickSamosa(engine::Vec2 p);
    void pourOil();
    void lightStove();
    void dropSamosa(engine::Vec2 p);
    void moveSpoon(engine::Vec2 p);
    void liftOut();
    void celebrate(engine::Vec2 at, float delay);

    engine::Sprite* m_flame = nullptr;
    engine::Sprite* m_panBack = nullptr;
    engine::Sprite* m_oilInPan = nullptr;
    engine::Sprite* m_oilStream = nullptr;
    engine::Sprite* m_oilBottle = nullptr;
    engine::Sprite* m_panFront = nullptr;
    engine::Sprite* m_lighter = nullptr;
    engine::Sprite* m_probe = nullptr;
    engine::Sprite* m_tray = nullptr;
    engine::Sprite* m_paper = nullptr;
    engine::Sprite* m_spoon = nullptr;
    std::array<engine::Sprite*, kSamosas> m_samosas{};

    int m_logCount = 1;                    // numbers the touch-end log lines
    int m_inPanCount = 0;                  // samosas in the oil (counted 1.2 s after each drop)
    int m_selected = 0;                    // 1..4 under the finger or on the spoon, 0 for none
    bool m_holding = false;                // the spoon holds m_selected
    std::array<bool, kSamosas> m_inPan{};  // a samosa in the oil stays there until lifted out
};
