// Host bridges off the device. On Android the JNI bridge calls the host
// activity; here a desktop stand-in shows the ads as labelled boards, and
// the headless one only lets the engine's trace record the calls.
#pragma once

#include "engine/Host.h"

#include <string>

/// Records nothing of its own (the engine traces every call) and does nothing.
class HeadlessHostBridge : public engine::HostBridge {
public:
    void callStaticVoid(const std::string& /*method*/) override {}
};

/// A web page's host, which has no ad network: interstitials are skipped
/// (the engine still traces each call) and a rewarded video counts as
/// watched at once: "AllowApplovin" is stored true, as the device's host
/// does after a watched video.
class PageHostBridge : public engine::HostBridge {
public:
    void callStaticVoid(const std::string& method) override;
};

/// Logs each call; "showInterstitial" and "ApplovinInterstitial" show a
/// stand-in board for a few seconds (or until tapped). After the video
/// stand-in it stores "AllowApplovin" true, as the device's host does after
/// a watched video.
class DesktopHostBridge : public engine::HostBridge {
public:
    static constexpr float kStandInSeconds = 3.0f;
    void callStaticVoid(const std::string& method) override;
    /// Once a frame: shows a requested stand-in on the running scene as soon
    /// as no fade is under way (a screen often asks while it is being built).
    void poll();

private:
    enum class Pending { None, Ad, Video };
    Pending m_pending = Pending::None;
};
