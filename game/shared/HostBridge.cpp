/*
 * Answers the game's ad calls off the device. The page bridge stores the reward setting at once;
 * the desktop bridge only notes a request in m_pending, which poll() later turns into a board on
 * the running scene. A rewarded board stores the setting as it closes.
 */
#include "shared/HostBridge.h"

#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

// A board over everything that says it stands in for an ad.
class AdStandIn : public engine::Layer {
public:
    explicit AdStandIn(bool rewarded) : m_rewarded(rewarded) {
        auto* board =
            addChild(engine::Sprite::create(rewarded ? "DesktopVideoStandIn.png" : "DesktopAdStandIn.png"));
        const engine::Size win = engine::Engine::get().scenes().getWinSize();
        board->setPosition(win.width / 2, win.height / 2);
        engine::TouchOneByOne swallowAll;
        swallowAll.began = [this](const engine::Touch&) {
            close();
            return true;
        };
        addTouchListener(swallowAll);
        scheduleOnce("close", DesktopHostBridge::kStandInSeconds, [this] { close(); });
    }

private:
    void close() {
        // A tap and the timer both lead here; the flag makes the second call do nothing.
        if (m_closed) {
            return;
        }
        m_closed = true;
        if (m_rewarded) {
            engine::Settings& s = engine::Engine::get().settings();
            s.setBoolFromHost("AllowApplovin", true);
            (void)s.flush();
        }
        // Comes last: the parent owns this board, so removal may destroy it.
        removeFromParent();
    }

    bool m_rewarded;
    bool m_closed = false;
};

}  // namespace

void PageHostBridge::callStaticVoid(const std::string& method) {
    if (method == "ApplovinInterstitial") {
        engine::Settings& s = engine::Engine::get().settings();
        s.setBoolFromHost("AllowApplovin", true);
        (void)s.flush();
    }
}

void DesktopHostBridge::callStaticVoid(const std::string& method) {
    engine::logDebug("host: %s", method.c_str());
    if (method == "ApplovinInterstitial") {
        // A video replaces a waiting ad, but an ad never replaces a video: asking for both shows
        // one board, the video.
        m_pending = Pending::Video;
    } else if (method == "showInterstitial" && m_pending == Pending::None) {
        m_pending = Pending::Ad;
    }
}

void DesktopHostBridge::poll() {
    engine::SceneManager& scenes = engine::Engine::get().scenes();
    // A request that cannot be shown yet stays pending for the next call.
    if (m_pending == Pending::None || scenes.isFading() || !scenes.runningScene()) {
        return;
    }
    scenes.runningScene()->addChild(std::make_unique<AdStandIn>(m_pending == Pending::Video), 100000);
    m_pending = Pending::None;
}
