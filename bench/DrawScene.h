// The draw benchmarks' workload: 300 sprites of ten pictures and five
// particle systems of 200 quads each (1,280 live at a time, two additive),
// on a headless engine; and the frame's quads placed on a 1024 x 768 output,
// for drawing them with something other than the engine.
#pragma once

#include "BenchScene.h"

#include "backends/sdlrender/SdlRenderer.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

using namespace engine;

constexpr int kSprites = 300;
constexpr int kParticleSystems = 5;
constexpr int kParticlesEach = 200;

// 300 sprites of ten pictures (32 to 128 pixels), a third turned, some
// mirrored or flipped, opacity varied; five emitters, two of them additive.
struct DrawScene {
    TempDir dir;
    BenchEngine b;
    bool ok = false;

    DrawScene() {
        b.engine.setAssetRoot(dir.path);
        std::vector<std::shared_ptr<Texture>> pictures;
        for (int i = 0; i < 10; ++i) {
            const int w = 32 + (i * 37) % 97, h = 32 + (i * 53) % 97;
            const Color4B c{static_cast<std::uint8_t>(60 + i * 19), static_cast<std::uint8_t>(200 - i * 13),
                            static_cast<std::uint8_t>(90 + i * 7), 255};
            pictures.push_back(discTexture(w, h, c, "bench_picture_" + std::to_string(i)));
        }
        std::uint32_t seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s =
                b.layer->addChild(Sprite::createWithTexture(pictures[static_cast<std::size_t>(i % 10)]));
            s->setPosition(static_cast<float>(next(1024)), static_cast<float>(next(768)));
            if (i % 3 == 0) {
                s->setRotation(static_cast<float>(next(360)));
            }
            if (i % 5 == 0) {
                s->setScaleX(-1);
            }
            if (i % 7 == 0) {
                s->setFlippedX(true);
            }
            if (i % 4 == 0) {
                s->setScale(s->getScaleX() * 0.75f, 0.75f);
            }
            s->setOpacity(static_cast<std::uint8_t>(i % 2 == 0 ? 255 : 96 + next(160)));
        }
        const std::string normal = writeParticleFile(dir.path, kParticlesEach, false);
        const std::string additive = writeParticleFile(dir.path, kParticlesEach, true);
        if (normal.empty() || additive.empty()) {
            return;
        }
        for (int i = 0; i < kParticleSystems; ++i) {
            ParticleSystem* p = b.layer->addChild(ParticleSystem::create(i < 2 ? additive : normal), 1);
            p->setPosition(static_cast<float>(120 + i * 190), 300);
        }
        backends::HeadlessPlatform::stepFrames(b.engine, 120);
        ok = true;
    }
};

inline int liveParticles(Node& root) {
    int n = 0;
    for (const auto& child : root.getChildren()) {
        if (auto* p = dynamic_cast<ParticleSystem*>(child.get())) {
            n += p->getParticleCount();
        }
    }
    return n;
}

// Remembers the frame's quads.
struct Recorder : Renderer {
    std::vector<DrawQuad> quads;
    void beginFrame() override { quads.clear(); }
    void drawQuad(const DrawQuad& q) override { quads.push_back(q); }
    void fillRect(const Rect&, Color4B) override {}
    void endFrame() override {}
};

/// One quad as a sprite blitter takes it: picture, source rectangle, the
/// destination rectangle in pixels (top-left origin), clockwise angle about
/// its centre, mirror, modulation and whether it adds.
struct PlacedQuad {
    const Texture* texture;
    IntRect source;
    float x, y, w, h;
    double angle;
    bool flip;
    Color4B color;
    bool additive;
};

/// The scene's frame as placed quads, in drawing order (the ones SdlRenderer
/// skips left out).
inline std::vector<PlacedQuad> placedQuads(DrawScene& scene) {
    Recorder recorder;
    scene.b.engine.renderTo(recorder);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* sdl = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::vector<PlacedQuad> out;
    {
        backends::SdlRenderer placer(sdl);
        placer.beginFrame();
        for (const DrawQuad& q : recorder.quads) {
            const backends::SdlRenderer::Placement p = placer.place(q);
            if (q.color.a == 0 || p.w <= 0 || p.h <= 0) {
                continue;
            }
            out.push_back(
                {q.texture, q.source, p.x, p.y, p.w, p.h, p.angle, p.flip, q.color, q.blend.isAdditive()});
        }
    }
    if (sdl != nullptr) {
        SDL_DestroyRenderer(sdl);
    }
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace bench
