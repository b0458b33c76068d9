// A platform for engine unit tests: no device, every call remembered.
// Images decode only from the tiny format the tests write (a PNG's frame
// around raw RGBA bytes), so no image library is involved.
#pragma once

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "support/PngBytes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

/// Remembers the quads a frame drew.
class RecordingRenderer : public engine::Renderer {
public:
    void beginFrame() override {
        // Clearing here and not in endFrame keeps the last frame's drawing readable after step()
        // returns.
        quads.clear();
        fills.clear();
    }
    void drawQuad(const engine::DrawQuad& q) override { quads.push_back(q); }
    void fillRect(const engine::Rect& r, engine::Color4B c) override { fills.push_back({r, c}); }
    void endFrame() override {}

    // Quads and fills go to separate lists, so the order between a quad and a fill isn't kept.
    std::vector<engine::DrawQuad> quads;
    std::vector<std::pair<engine::Rect, engine::Color4B>> fills;
};

class FakePlatform : public engine::Platform {
public:
    FakePlatform() {
        char tmpl[] = "/tmp/qchef-test-XXXXXX";
        // mkdtemp writes the unique name over the X's, so tmpl must be a writable array.
        const char* dir = mkdtemp(tmpl);
        m_dataDir = dir ? dir : "/tmp";
    }
    ~FakePlatform() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

    engine::Size screenSize() const override { return screen; }
    void setWindowTitle(const std::string& t) override { title = t; }
    engine::Renderer& renderer() override { return recorder; }
    bool decodeImage(const std::vector<std::uint8_t>& bytes, engine::ImageData& out) override {
        // writeRawImage's layout: signature, IHDR (25), IDAT of raw pixels.
        const std::size_t pixelsAt = 8 + 25 + 8;
        if (bytes.size() < pixelsAt || bytes[0] != 0x89 ||
            std::string(bytes.begin() + 37, bytes.begin() + 41) != "IDAT") {
            return false;
        }
        auto be32 = [&](std::size_t at) {
            return static_cast<int>((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
                                    bytes[at + 3]);
        };
        const int w = be32(16), h = be32(20);
        const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        if (static_cast<std::size_t>(be32(33)) != size || bytes.size() < pixelsAt + size) {
            return false;
        }
        out.width = w;
        out.height = h;
        out.rgba.assign(bytes.begin() + pixelsAt,
                        bytes.begin() + static_cast<std::ptrdiff_t>(pixelsAt + size));
        return true;
    }
    bool loadEffect(const std::string& /*path*/, const std::vector<std::uint8_t>& /*bytes*/) override {
        return true;
    }
    int playEffect(const std::string& path, bool) override {
        played.push_back(path);
        return static_cast<int>(played.size());
    }
    void stopEffect(int) override {}
    void stopAllEffects() override { ++stopAllCount; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    std::string dataDir() override { return m_dataDir; }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }

    engine::Size screen{1024, 768};
    std::string title;
    RecordingRenderer recorder;
    std::vector<std::string> played;
    std::vector<std::string> urls;
    int stopAllCount = 0;

private:
    std::string m_dataDir;
};

/// Writes a picture in the fake platform's format, solid colour w x h: a PNG
/// in its framing (signature, header, sound chunks and checksums), with the
/// pixels stored raw in its image data, which only the fake decodes.
inline void writeRawImage(const std::string& path, int w, int h, engine::Color4B c) {
    std::string pixels;
    for (int i = 0; i < w * h; ++i) {
        pixels +=
            {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)};
    }
    std::ofstream(path, std::ios::binary)
        << testpng::withImageData(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), pixels);
}

/// A fresh engine on the fake platform with its log captured.
struct EngineFixture {
    EngineFixture() : engine(platform) {
        // Assets are looked up in the temporary folder, so a picture written to asset(name) is one
        // the engine can load.
        engine.setAssetRoot(platform.dataDir());
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    // Runs before the members are destroyed, so no line can reach logs once it is gone.
    ~EngineFixture() { engine::setLogSink({}); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(1.0 / 60.0);
        }
    }
    /// Runs a new scene (not through a fade) and returns it.
    engine::Scene* runScene(const std::string& name = "Test") {
        auto scene = engine::Scene::create(name);
        // Taken before the move hands ownership to the engine; callers must not delete the result.
        engine::Scene* raw = scene.get();
        if (engine.scenes().runningScene()) {
            engine.scenes().replaceScene(std::move(scene));
            // The step lets the replacement happen before the pointer is returned. A first scene
            // takes no frame.
            frames(1);
        } else {
            engine.scenes().runWithScene(std::move(scene));
        }
        return raw;
    }
    std::string asset(const std::string& name) const { return engine.assetPath(name); }

    // Declared before engine, which is built on it and must be destroyed first.
    FakePlatform platform;
    engine::Engine engine;
    std::vector<std::string> logs;
};

}  // namespace testing_support
