// Fixed frames, frames in memory, no devices.
#include "backends/headless/HeadlessPlatform.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

#if QCHEF_HEADLESS_SDL
#include "backends/sdlrender/SdlImage.h"
#include "backends/sdlrender/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#else
#include "PngDecode.h"
#endif

#include <cstdlib>
#include <filesystem>

namespace backends {

#if QCHEF_HEADLESS_SDL
// SDL's software renderer draws straight into a surface and needs no video
// driver; its output is the same on every machine.
struct HeadlessPlatform::Screen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;

    Screen() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_XRGB8888);
        if (surface != nullptr) {
            sdl = SDL_CreateSoftwareRenderer(surface);
        }
        if (sdl == nullptr) {
            SDL_Log("headless: no software renderer: %s", SDL_GetError());
        }
        renderer = std::make_unique<SdlRenderer>(sdl);
        // Scaled pictures are filtered as the window filters them, so shots
        // show what a player sees.
        renderer->setSmoothScaling(true);
    }
    ~Screen() {
        renderer.reset();  // its textures belong to the SDL renderer
        if (sdl != nullptr) {
            SDL_DestroyRenderer(sdl);
        }
        SDL_FreeSurface(surface);
    }
};
#else
// Without SDL there is nothing to draw frames with: drawing is skipped.
struct HeadlessPlatform::Screen {
    struct NoRenderer : engine::Renderer {
        void beginFrame() override {}
        void drawQuad(const engine::DrawQuad& /*quad*/) override {}
        void fillRect(const engine::Rect& /*rect*/, engine::Color4B /*color*/) override {}
        void endFrame() override {}
    };
    std::unique_ptr<NoRenderer> renderer = std::make_unique<NoRenderer>();
};
#endif

HeadlessPlatform::HeadlessPlatform() = default;

HeadlessPlatform::~HeadlessPlatform() {
    m_frame.reset();
    if (m_ownsDataDir && !m_dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
}

void HeadlessPlatform::setScreenSize(int width, int height) {
    m_screen = {static_cast<float>(width), static_cast<float>(height)};
}

void HeadlessPlatform::setDataDir(const std::string& dir) {
    if (m_ownsDataDir && !m_dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
    m_dataDir = dir;
    m_ownsDataDir = false;
    std::error_code ec;
    std::filesystem::create_directories(m_dataDir, ec);
}

std::string HeadlessPlatform::dataDir() {
    if (m_dataDir.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quorvelchef-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            m_dataDir = pattern;
            m_ownsDataDir = true;
        }
    }
    return m_dataDir;
}

engine::Renderer& HeadlessPlatform::renderer() {
    if (!m_frame) {
        m_frame = std::make_unique<Screen>();
    }
    return *m_frame->renderer;
}

bool HeadlessPlatform::decodeImage(const std::vector<std::uint8_t>& bytes, engine::ImageData& out) {
#if QCHEF_HEADLESS_SDL
    return decodeImageBytes(bytes, out);
#else
    return decodePngBytes(bytes, out);
#endif
}

bool HeadlessPlatform::loadEffect(const std::string& /*path*/, const std::vector<std::uint8_t>& /*bytes*/) {
    // Nothing plays; the engine has checked the contents.
    return true;
}

int HeadlessPlatform::playEffect(const std::string& /*path*/, bool /*loop*/) {
    return m_nextEffectId++;
}

bool HeadlessPlatform::openUrl(const std::string& url) {
    m_urls.push_back(url);
    return true;
}

// Frames are drawn with this platform's own renderer, so an engine running
// on another platform (a window) can be shot too.
#if QCHEF_HEADLESS_SDL
engine::ImageData HeadlessPlatform::frame(engine::Engine& engine) {
    engine.renderTo(renderer());
    return imageFromSurface(m_frame->surface);
}

bool HeadlessPlatform::saveFrame(engine::Engine& engine, const std::string& pngPath) {
    engine.renderTo(renderer());
    return m_frame->surface != nullptr && IMG_SavePNG(m_frame->surface, pngPath.c_str()) == 0;
}
#else
engine::ImageData HeadlessPlatform::frame(engine::Engine& /*engine*/) {
    engine::log("headless: no frames in a build without SDL2 (QCHEF_WITH_SDL2=OFF)");
    return {};
}

bool HeadlessPlatform::saveFrame(engine::Engine& /*engine*/, const std::string& pngPath) {
    engine::log("headless: no shot \"%s\": shots need a build with SDL2 (QCHEF_WITH_SDL2=ON)",
                pngPath.c_str());
    return false;
}
#endif

void HeadlessPlatform::stepFrames(engine::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) {
        engine.step(kFrameSeconds);
    }
}

}  // namespace backends
