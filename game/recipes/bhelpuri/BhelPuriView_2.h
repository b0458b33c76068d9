// Bhel puri, view 2: boiling. The lighter lights the stove; the potato is
// tipped into the water and scooped out with a spoon, then the chickpeas.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <memory>

class BhelPuriView_2 : public engine::Layer {
public:
    /// The class's name: its scene's, its frame's and the router's.
    static constexpr const char* kName = "BhelPuriView_2";
    static constexpr int kLastSeqNo = 6;

    static std::unique_ptr<BhelPuriView_2> create();
    static std::unique_ptr<engine::Scene> createScene();

    void changeSeqNo() { frame.advanceStep(kLastSeqNo, 0); }
    void toNextView() { frame.toNextView(); }
    void MoreApp() { frame.MoreApp(); }
    void TouchOn() { setTouchEnabled(true); }
    void TouchOff() { setTouchEnabled(false); }
    void EntrySound() {}

    ViewFrame frame;

    engine::Sprite* flame() const { return m_flame; }
    engine::Sprite* plate() const { return m_plate; }
    engine::Sprite* potato() const { return m_potato; }
    engine::Sprite* chickpeaBowl() const { return m_chickpeaBowl; }
    engine::Sprite* chickpeas() const { return m_chickpeas; }
    engine::Sprite* spoon() const { return m_spoon; }
    engine::Sprite* pan() const { return m_pan; }
    engine::Sprite* panContent() const { return m_panContent; }
    engine::Sprite* lighter() const { return m_lighter; }
    engine::Sprite* lighterTip() const { return m_lighterTip; }

private:
    BhelPuriView_2() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    void onTouchBegan(engine::Vec2 p);
    void onTouchMoved(engine::Vec2 p);
    void onTouchEnded(engine::Vec2 p);

    /// Takes the container (or its contents) when they are not both moving.
    void pickContainer(engine::Sprite* container, engine::Sprite* contents, engine::Vec2 p);
    void placeTip(engine::Vec2 finger);
    void lightStove();
    void potatoIntoWater();
    void chickpeasIntoWater();
    void scoop();
    void scoopPotato();
    void scoopChickpeas();
    /// The containers and their contents back to their waiting point in 0.5 s.
    void sendBack(engine::Vec2 waitingPoint, bool chickpeaBowl);
    void celebrate(engine::Vec2 at, float delay);

    engine::Sprite* m_flame = nullptr;
    engine::Sprite* m_plate = nullptr;
    engine::Sprite* m_potato = nullptr;
    engine::Sprite* m_chickpeaBowl = nullptr;
    engine::Sprite* m_chickpeas = nullptr;
    engine::Sprite* m_chickpeaBowlFront = nullptr;
    engine::Sprite* m_spoon = nullptr;
    engine::Sprite* m_pan = nullptr;
    engine::Sprite* m_water = nullptr;
    engine::Sprite* m_panContent = nullptr;
    engine::Sprite* m_lighter = nullptr;
    engine::Sprite* m_lighterTip = nullptr;
};
