// The dish selection screen: five dishes in wooden frames on a carousel,
// two of them locked behind a rewarded video.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/Dishes.h"
#include "shared/IntArray.h"
#include "shared/Layout.h"
#include "shared/Screen.h"

#include <memory>

class Levelscreen : public engine::Layer, public LayoutFactors {
public:
    /// The class's name: its scene's and the router's.
    static constexpr const char* kName = "Levelscreen";
    static constexpr int kFrames = 9;
    static constexpr int kLastPage = dishes::kCount - 1;  // page p shows dish p + 1

    static std::unique_ptr<Levelscreen> create();
    static std::unique_ptr<engine::Scene> createScene();

    /// Sets the arrows' opacities for the current page (255 active, 180 dimmed).
    void next_previous_click();
    /// Starts the chosen dish.
    void MoveToPlay();
    /// Asks the host for a video and polls for its reward every frame.
    void showVideoAd();
    void MoreApp();
    void update(float dt) override;

    // For tests.
    engine::Sprite* frame(int i) const { return m_frames[i]; }
    engine::Sprite* lock(int i) const { return m_locks[i]; }
    engine::Sprite* nextArrow() const { return m_next; }
    engine::Sprite* previousArrow() const { return m_previous; }
    engine::Sprite* dishName() const { return m_dishName; }
    /// What frame i wears over its dish (kCoverName: a locked dish's lock,
    /// kSoonName: a covered dish still to come), or nullptr.
    static constexpr const char* kCoverName = "lockCover";
    static constexpr const char* kSoonName = "comingSoon";

private:
    Levelscreen() = default;
    template <class T>
    friend std::unique_ptr<T> buildLayer();
    bool init();
    void createProps();
    bool onTouchBegan(const engine::Touch& touch);
    void onKeyReleased(engine::KeyCode key);
    void turnPage(int step);
    void changeName();
    void updateLock();
    void showLockedFrames();
    void moveFrame(int index, engine::Vec2 designPoint);

    IntArray<engine::Sprite*, kFrames> m_frames{};
    IntArray<engine::Sprite*, kFrames> m_locks{};
    engine::Sprite* m_dishName = nullptr;
    engine::Sprite* m_next = nullptr;
    engine::Sprite* m_previous = nullptr;
    engine::Sprite* m_home = nullptr;
    engine::Sprite* m_moreApps = nullptr;
    int m_videoPage = -1;  // the page whose video is awaited
};
