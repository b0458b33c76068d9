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
#include "backends/png/PngDecode.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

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

namespace {

// A binary PPM: the header "P6\n1024 768\n255\n", then the pixels' R, G, B
// bytes, top row first. Nothing is compressed, so a shot that is only
// compared by its checksum costs a copy.
bool savePpm(SDL_Surface* surface, const std::string& path) {
    if (SDL_LockSurface(surface) != 0) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    const std::string header =
        "P6\n" + std::to_string(surface->w) + " " + std::to_string(surface->h) + "\n255\n";
    bytes.reserve(header.size() +
                  static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 3);
    bytes.insert(bytes.end(), header.begin(), header.end());
    // The frame's surface is XRGB8888.
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                          static_cast<std::size_t>(y) *
                                                              static_cast<std::size_t>(surface->pitch));
        for (int x = 0; x < surface->w; ++x) {
            bytes.push_back(static_cast<std::uint8_t>(row[x] >> 16));
            bytes.push_back(static_cast<std::uint8_t>(row[x] >> 8));
            bytes.push_back(static_cast<std::uint8_t>(row[x]));
        }
    }
    SDL_UnlockSurface(surface);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool HeadlessPlatform::saveFrame(engine::Engine& engine, const std::string& path) {
    engine.renderTo(renderer());
    if (m_frame->surface == nullptr) {
        return false;
    }
    if (endsWith(path, ".ppm")) {
        return savePpm(m_frame->surface, path);
    }
    return IMG_SavePNG(m_frame->surface, path.c_str()) == 0;
}
#else
engine::ImageData HeadlessPlatform::frame(engine::Engine& /*engine*/) {
    engine::log("headless: no frames in a build without SDL2 (QCHEF_WITH_SDL2=OFF)");
    return {};
}

bool HeadlessPlatform::saveFrame(engine::Engine& /*engine*/, const std::string& path) {
    engine::log("headless: no shot \"%s\": shots need a build with SDL2 (QCHEF_WITH_SDL2=ON)", path.c_str());
    return false;
}
#endif

void HeadlessPlatform::stepFrames(engine::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) {
        engine.step(kFrameSeconds);
    }
}

}  // namespace backends
