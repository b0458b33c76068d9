// The platform without any device: no window, no sound, fixed 1/60 s frames,
// frames drawn in memory (a 1024 x 768 software surface) for screenshots.
// The engine records sounds, host calls, settings writes and URLs in its
// Trace; this platform only answers.
#pragma once

#include "engine/Platform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace backends {

class HeadlessPlatform : public engine::Platform {
public:
    static constexpr int kFrameWidth = 1024;
    static constexpr int kFrameHeight = 768;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessPlatform();
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    /// What screenSize() reports (1024 x 768 unless set); frames stay
    /// kFrameWidth x kFrameHeight.
    void setScreenSize(int width, int height);
    /// Uses dir (created if missing) instead of a fresh temporary folder.
    void setDataDir(const std::string& dir);
    /// Decodes the next scene's pictures during its fade, as a window does
    /// (for runs that draw every frame); off by default: headless runs draw
    /// only for shots.
    void setDecodesAhead(bool on) { m_decodesAhead = on; }
    bool decodesAhead() const override { return m_decodesAhead; }

    /// Draws the current frame (of an engine on any platform) and writes it
    /// as a PNG, or as a binary PPM (raw pixels) when path ends in ".ppm".
    [[nodiscard]] bool saveFrame(engine::Engine& engine, const std::string& path);
    /// Draws the current frame and returns its pixels (RGBA, top row first).
    engine::ImageData frame(engine::Engine& engine);
    /// Steps n frames of exactly 1/60 s.
    static void stepFrames(engine::Engine& engine, int n);

    /// URLs the game asked to open, oldest first (nothing is started).
    const std::vector<std::string>& openedUrls() const { return m_urls; }
    const std::string& windowTitle() const { return m_title; }

    // engine::Platform
    engine::Size screenSize() const override { return m_screen; }
    void setWindowTitle(const std::string& title) override { m_title = title; }
    engine::Renderer& renderer() override;
    [[nodiscard]] bool decodeImage(const std::vector<std::uint8_t>& bytes, engine::ImageData& out) override;
    [[nodiscard]] bool loadEffect(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int /*id*/) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    std::string dataDir() override;
    bool openUrl(const std::string& url) override;

private:
    struct Screen;  // the software surface and its renderer

    engine::Size m_screen{1024, 768};
    bool m_decodesAhead = false;
    std::string m_title;
    std::unique_ptr<Screen> m_frame;
    std::string m_dataDir;
    bool m_ownsDataDir = false;
    int m_nextEffectId = 1;
    std::vector<std::string> m_urls;
};

}  // namespace backends
