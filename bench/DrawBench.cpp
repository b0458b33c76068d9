// Drawing one 1024 x 768 frame with the headless renderer (scene graph
// traversal, SdlRenderer, SDL's software renderer), and the same quads sent
// straight to SDL with everything precomputed: the floor the first can reach.
#include "BenchScene.h"

#include "backends/sdlrender/SdlRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kSprites = 300;
constexpr int kParticleSystems = 5;
constexpr int kParticlesEach = 200;

// 300 sprites of ten pictures (32 to 128 pixels), a third turned, some
// mirrored or flipped, opacity varied; five emitters, two of them additive.
struct DrawScene {
    bench::TempDir dir;
    bench::BenchEngine b;
    bool ok = false;

    DrawScene() {
        b.engine.setAssetRoot(dir.path);
        std::vector<std::shared_ptr<Texture>> pictures;
        for (int i = 0; i < 10; ++i) {
            const int w = 32 + (i * 37) % 97, h = 32 + (i * 53) % 97;
            const Color4B c{static_cast<std::uint8_t>(60 + i * 19), static_cast<std::uint8_t>(200 - i * 13),
                            static_cast<std::uint8_t>(90 + i * 7), 255};
            pictures.push_back(bench::discTexture(w, h, c, "bench_picture_" + std::to_string(i)));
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
        const std::string normal = bench::writeParticleFile(dir.path, kParticlesEach, false);
        const std::string additive = bench::writeParticleFile(dir.path, kParticlesEach, true);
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

int liveParticles(Node& root) {
    int n = 0;
    for (const auto& child : root.getChildren()) {
        if (auto* p = dynamic_cast<ParticleSystem*>(child.get())) {
            n += p->getParticleCount();
        }
    }
    return n;
}

void BM_DrawFrame(benchmark::State& state) {
    DrawScene scene;
    if (!scene.ok) {
        state.SkipWithError("cannot write the particle descriptions");
        return;
    }
    Engine& engine = scene.b.engine;
    engine.render();  // uploads
    for (auto _ : state) {
        engine.render();
    }
    state.counters["particles"] = liveParticles(*scene.b.layer);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

// Remembers the frame's quads.
struct Recorder : Renderer {
    std::vector<DrawQuad> quads;
    void beginFrame() override { quads.clear(); }
    void drawQuad(const DrawQuad& q) override { quads.push_back(q); }
    void fillRect(const Rect&, Color4B) override {}
    void endFrame() override {}
};

struct DirectCopy {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
    Color4B color;
    SDL_BlendMode blend;
};

// The scene's quads, placed and uploaded once, drawn with nothing but SDL
// calls on an output of the headless platform's kind.
class DirectFrame {
public:
    explicit DirectFrame(DrawScene& scene) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_XRGB8888);
        m_sdl = m_surface != nullptr ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        if (m_sdl == nullptr) {
            return;
        }
        Recorder recorder;
        scene.b.engine.renderTo(recorder);
        // Used only to upload pictures and place quads, before timing.
        m_helper = std::make_unique<backends::SdlRenderer>(m_sdl);
        m_helper->beginFrame();
        for (const DrawQuad& q : recorder.quads) {
            const backends::SdlRenderer::Placement p = m_helper->place(q);
            if (q.color.a == 0 || p.w <= 0 || p.h <= 0) {
                continue;  // SdlRenderer skips these too
            }
            m_copies.push_back({m_helper->textureFor(*q.texture),
                                {q.source.x, q.source.y, q.source.w, q.source.h},
                                {p.x, p.y, p.w, p.h},
                                p.angle,
                                p.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE,
                                q.color,
                                q.blend.isAdditive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND});
        }
    }
    ~DirectFrame() {
        m_helper.reset();
        if (m_sdl != nullptr) {
            SDL_DestroyRenderer(m_sdl);
        }
        SDL_FreeSurface(m_surface);
    }
    DirectFrame(const DirectFrame&) = delete;
    DirectFrame& operator=(const DirectFrame&) = delete;

    bool ok() const { return m_sdl != nullptr; }
    std::size_t quads() const { return m_copies.size(); }

    void draw() {
        SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
        SDL_RenderClear(m_sdl);
        for (const DirectCopy& c : m_copies) {
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_RenderCopyExF(m_sdl, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
        }
        SDL_RenderFlush(m_sdl);
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<backends::SdlRenderer> m_helper;
    std::vector<DirectCopy> m_copies;
};

void BM_DrawFrameDirect(benchmark::State& state) {
    DrawScene scene;
    if (!scene.ok) {
        state.SkipWithError("cannot write the particle descriptions");
        return;
    }
    DirectFrame direct(scene);
    if (!direct.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        direct.draw();
    }
    state.counters["quads"] = static_cast<double>(direct.quads());
}
BENCHMARK(BM_DrawFrameDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Both of the above, alternating frame by frame, so a change in the
// machine's load touches both alike; reports their ratio.
void BM_DrawRatio(benchmark::State& state) {
    DrawScene scene;
    if (!scene.ok) {
        state.SkipWithError("cannot write the particle descriptions");
        return;
    }
    DirectFrame direct(scene);
    if (!direct.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    Engine& engine = scene.b.engine;
    engine.render();
    using Clock = std::chrono::steady_clock;
    Clock::duration inEngine{}, inSdl{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        engine.render();
        const Clock::time_point t1 = Clock::now();
        direct.draw();
        inEngine += t1 - t0;
        inSdl += Clock::now() - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = std::chrono::duration<double, std::micro>(inEngine).count() / n;
    state.counters["direct_us"] = std::chrono::duration<double, std::micro>(inSdl).count() / n;
    state.counters["ratio"] =
        std::chrono::duration<double>(inEngine).count() / std::chrono::duration<double>(inSdl).count();
}
BENCHMARK(BM_DrawRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
