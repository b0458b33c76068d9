// Drawing one 1024 x 768 frame with the headless renderer (scene graph
// traversal, SdlRenderer, SDL's software renderer); the same quads sent
// straight to SDL with everything precomputed (SDL's floor); a plain blend
// loop over the same pixels (the machine's floor); SdlRenderer's two quad
// paths on the software renderer; and the frame in a window, presented.
// Index: BM_DrawFrame; BM_DrawFrameDirect and BM_DrawRatio (SDL's floor);
// BM_SoftwareQuadPath; BM_BlendLoopFloor and BM_FloorRatio (the machine's
// floor); BM_WindowFrame; BM_SceneToQuads.
#include "DrawScene.h"

#include "backends/sdlrender/SdlRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using bench::DrawScene;
using bench::liveParticles;
using bench::Recorder;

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

// One source pixel (colour already modulated, pa its alpha) over an XRGB
// destination pixel, blended or added.
inline std::uint32_t blendOver(std::uint32_t d, int pr, int pg, int pb, int pa, bool additive) {
    int dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
    if (additive) {
        dr = std::min(255, dr + ((pr * pa) >> 8));
        dg = std::min(255, dg + ((pg * pa) >> 8));
        db = std::min(255, db + ((pb * pa) >> 8));
    } else {
        dr += ((pr - dr) * pa) >> 8;
        dg += ((pg - dg) * pa) >> 8;
        db += ((pb - db) * pa) >> 8;
    }
    return static_cast<std::uint32_t>(dr << 16 | dg << 8 | db);
}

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

namespace {

// The same frame with each way SdlRenderer has of sending quads, on SDL's
// software renderer: one rotating copy per quad (0) or one geometry call per
// run of a picture and blend mode (1). SdlRenderer keeps the faster there.
void BM_SoftwareQuadPath(benchmark::State& state) {
    DrawScene scene;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* sdl = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!scene.ok || sdl == nullptr) {
        state.SkipWithError("no scene or no software renderer");
        SDL_FreeSurface(surface);
        return;
    }
    {
        backends::SdlRenderer renderer(sdl);
        renderer.setQuadPath(state.range(0) == 0 ? backends::SdlRenderer::QuadPath::Copy
                                                 : backends::SdlRenderer::QuadPath::Geometry);
        scene.b.engine.renderTo(renderer);
        for (auto _ : state) {
            scene.b.engine.renderTo(renderer);
        }
        state.counters["draw_calls"] = renderer.drawCallCount();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareQuadPath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The physical floor of the frame on one core: every pixel the quads cover
// (their upright rectangles, clipped, picked nearest), modulated and blended
// into a 1024 x 768 XRGB buffer; no rotation, no set-up. draw() is the plain
// loop, one pixel at a time; drawVector() the same arithmetic four pixels at
// a time with SSE2 (the same frame, byte for byte), the real limit.
class BlendLoop {
public:
    explicit BlendLoop(DrawScene& scene) : m_quads(bench::placedQuads(scene)), m_frame(1024 * 768) {
        for (const bench::PlacedQuad& q : m_quads) {
            const Box b = box(q);
            m_pixels += static_cast<double>(b.x1 - b.x0) * (b.y1 - b.y0);
        }
    }
    double pixels() const { return m_pixels; }
    std::size_t quads() const { return m_quads.size(); }

    void draw() {
        std::fill(m_frame.begin(), m_frame.end(), 0u);
        for (const bench::PlacedQuad& q : m_quads) {
            const Box b = box(q);
            const int tw = q.texture->width();
            const std::uint8_t* src = q.texture->pixels();
            const int r = q.color.r + 1, g = q.color.g + 1, bl = q.color.b + 1, a = q.color.a + 1;
            // 16.16 steps through the source rectangle.
            const int stepX = static_cast<int>(q.source.w * 65536.0f / q.w);
            const int stepY = static_cast<int>(q.source.h * 65536.0f / q.h);
            for (int y = b.y0; y < b.y1; ++y) {
                const int sy = q.source.y + static_cast<int>((y - q.y) * stepY) / 65536;
                const std::uint8_t* row = src + static_cast<std::size_t>(sy) * tw * 4;
                std::uint32_t* out = &m_frame[static_cast<std::size_t>(y) * 1024];
                int sx = static_cast<int>((b.x0 - q.x) * stepX);
                for (int x = b.x0; x < b.x1; ++x, sx += stepX) {
                    const std::uint8_t* p = row + (q.source.x + (sx >> 16)) * 4;
                    const int pa = (p[3] * a) >> 8;
                    const int pr = (p[0] * r) >> 8, pg = (p[1] * g) >> 8, pb = (p[2] * bl) >> 8;
                    out[x] = blendOver(out[x], pr, pg, pb, pa, q.additive);
                }
            }
        }
        benchmark::DoNotOptimize(m_frame.data());
        benchmark::ClobberMemory();
    }

    void drawVector() {
        std::fill(m_frame.begin(), m_frame.end(), 0u);
        for (const bench::PlacedQuad& q : m_quads) {
            if (q.additive) {
                blendQuad<true>(q);
            } else {
                blendQuad<false>(q);
            }
        }
        benchmark::DoNotOptimize(m_frame.data());
        benchmark::ClobberMemory();
    }
    const std::vector<std::uint32_t>& frame() const { return m_frame; }

private:
    template <bool Additive>
    void blendQuad(const bench::PlacedQuad& q) {
        const Box b = box(q);
        const int tw = q.texture->width();
        const std::uint8_t* src = q.texture->pixels();
        const int stepX = static_cast<int>(q.source.w * 65536.0f / q.w);
        const int stepY = static_cast<int>(q.source.h * 65536.0f / q.h);
        // Per lane (B, G, R, A of an XRGB pixel): the modulation, 1..256.
        const __m128i mod = _mm_setr_epi16(q.color.b + 1, q.color.g + 1, q.color.r + 1, q.color.a + 1,
                                           q.color.b + 1, q.color.g + 1, q.color.r + 1, q.color.a + 1);
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi16(256);
        const __m128i rgbOnly = _mm_set1_epi32(0x00FFFFFF);
        const int n = b.x1 - b.x0;
        m_row.resize(static_cast<std::size_t>(n) + 3);
        for (int y = b.y0; y < b.y1; ++y) {
            const int sy = q.source.y + static_cast<int>((y - q.y) * stepY) / 65536;
            const std::uint8_t* row = src + static_cast<std::size_t>(sy) * tw * 4;
            // The nearest source pixels of the row, as A, R, G, B words.
            int sx = static_cast<int>((b.x0 - q.x) * stepX);
            for (int i = 0; i < n; ++i, sx += stepX) {
                const std::uint8_t* p = row + (q.source.x + (sx >> 16)) * 4;
                m_row[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(p[3]) << 24 |
                                                     static_cast<std::uint32_t>(p[0]) << 16 |
                                                     static_cast<std::uint32_t>(p[1]) << 8 | p[2];
            }
            std::uint32_t* out =
                &m_frame[static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(b.x0)];
            int i = 0;
            for (; i + 4 <= n; i += 4) {
                const __m128i s =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m_row[static_cast<std::size_t>(i)]));
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
                __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod), 8);
                __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod), 8);
                const __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
                // Each pixel's alpha in all four of its lanes.
                const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF);
                const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF);
                if (Additive) {
                    lo = _mm_adds_epu16(dlo, _mm_srli_epi16(_mm_mullo_epi16(lo, alo), 8));
                    hi = _mm_adds_epu16(dhi, _mm_srli_epi16(_mm_mullo_epi16(hi, ahi), 8));
                } else {
                    // d + (s - d) * a / 256, floored: (d * (256 - a) + s * a) / 256.
                    lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(dlo, _mm_sub_epi16(full, alo)),
                                                      _mm_mullo_epi16(lo, alo)),
                                        8);
                    hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(dhi, _mm_sub_epi16(full, ahi)),
                                                      _mm_mullo_epi16(hi, ahi)),
                                        8);
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                                 _mm_and_si128(_mm_packus_epi16(lo, hi), rgbOnly));
            }
            for (; i < n; ++i) {
                const std::uint32_t p = m_row[static_cast<std::size_t>(i)];
                const int pa = (static_cast<int>(p >> 24) * (q.color.a + 1)) >> 8;
                const int pr = (static_cast<int>((p >> 16) & 255) * (q.color.r + 1)) >> 8;
                const int pg = (static_cast<int>((p >> 8) & 255) * (q.color.g + 1)) >> 8;
                const int pb = (static_cast<int>(p & 255) * (q.color.b + 1)) >> 8;
                out[i] = blendOver(out[i], pr, pg, pb, pa, Additive);
            }
        }
    }

    struct Box {
        int x0, y0, x1, y1;
    };
    static Box box(const bench::PlacedQuad& q) {
        Box b{static_cast<int>(std::ceil(q.x)), static_cast<int>(std::ceil(q.y)),
              static_cast<int>(std::ceil(q.x + q.w)), static_cast<int>(std::ceil(q.y + q.h))};
        b.x0 = std::clamp(b.x0, 0, 1024);
        b.x1 = std::clamp(b.x1, b.x0, 1024);
        b.y0 = std::clamp(b.y0, 0, 768);
        b.y1 = std::clamp(b.y1, b.y0, 768);
        return b;
    }

    std::vector<bench::PlacedQuad> m_quads;
    std::vector<std::uint32_t> m_frame;
    std::vector<std::uint32_t> m_row;
    double m_pixels = 0;
};

// The vectorised floor draws what the plain loop draws.
bool sameFloors(BlendLoop& loop) {
    loop.draw();
    const std::vector<std::uint32_t> plain = loop.frame();
    loop.drawVector();
    return plain == loop.frame();
}

void BM_BlendLoopFloor(benchmark::State& state) {
    DrawScene scene;
    if (!scene.ok) {
        state.SkipWithError("cannot write the particle descriptions");
        return;
    }
    BlendLoop loop(scene);
    if (!sameFloors(loop)) {
        state.SkipWithError("the vectorised floor draws another frame");
        return;
    }
    for (auto _ : state) {
        if (state.range(0) == 0) {
            loop.draw();
        } else {
            loop.drawVector();
        }
    }
    state.counters["Mpx"] = loop.pixels() / 1e6;
    state.counters["quads"] = static_cast<double>(loop.quads());
}
// 0: the plain loop, 1: vectorised.
BENCHMARK(BM_BlendLoopFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The engine's frame on the software renderer against the vectorised blend
// loop, alternating frame by frame; reports engine / loop.
void BM_FloorRatio(benchmark::State& state) {
    DrawScene scene;
    if (!scene.ok) {
        state.SkipWithError("cannot write the particle descriptions");
        return;
    }
    BlendLoop loop(scene);
    if (!sameFloors(loop)) {
        state.SkipWithError("the vectorised floor draws another frame");
        return;
    }
    Engine& engine = scene.b.engine;
    engine.render();
    using Clock = std::chrono::steady_clock;
    Clock::duration inEngine{}, inLoop{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        engine.render();
        const Clock::time_point t1 = Clock::now();
        loop.drawVector();
        inEngine += t1 - t0;
        inLoop += Clock::now() - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = std::chrono::duration<double, std::micro>(inEngine).count() / n;
    state.counters["loop_us"] = std::chrono::duration<double, std::micro>(inLoop).count() / n;
    state.counters["ratio"] =
        std::chrono::duration<double>(inEngine).count() / std::chrono::duration<double>(inLoop).count();
    state.counters["Mpx"] = loop.pixels() / 1e6;
}
BENCHMARK(BM_FloorRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The frame as a window shows it: a 1280 x 960 SDL window (the video driver
// SDL picks, "offscreen" when there is no display), smooth scaling, and
// SDL_RenderPresent; render driver 0 software, 1 opengles2, 2 opengl; every
// quad scaled to the window (second argument 0) or the frame drawn at the
// design size and scaled once (1).
void BM_WindowFrame(benchmark::State& state) {
    static const char* const kDrivers[] = {"software", "opengles2", "opengl"};
    const char* driver = kDrivers[state.range(0)];
    DrawScene scene;
    const char* display = std::getenv("DISPLAY");
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if ((display == nullptr || *display == '\0') && (video == nullptr || *video == '\0')) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (!scene.ok || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no scene or no video");
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 960, 0);
    SDL_Renderer* sdl = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_RendererInfo info;
    if (sdl == nullptr || SDL_GetRendererInfo(sdl, &info) != 0 || SDL_strcmp(info.name, driver) != 0) {
        state.SkipWithError((std::string("no ") + driver + " renderer: " + SDL_GetError()).c_str());
    } else {
        backends::SdlRenderer renderer(sdl);
        renderer.setSmoothScaling(true);
        renderer.setDrawAtDesignSize(state.range(1) != 0);
        scene.b.engine.renderTo(renderer);
        SDL_RenderPresent(sdl);
        for (auto _ : state) {
            scene.b.engine.renderTo(renderer);
            SDL_RenderPresent(sdl);
        }
        state.counters["draw_calls"] = renderer.drawCallCount();
        state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + " " + info.name);
    }
    if (sdl != nullptr) {
        SDL_DestroyRenderer(sdl);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHints();
}
BENCHMARK(BM_WindowFrame)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The scene graph's share of a frame: traversal and the particles' quads,
// handed to a renderer that only keeps them.
void BM_SceneToQuads(benchmark::State& state) {
    DrawScene scene;
    if (!scene.ok) {
        state.SkipWithError("cannot write the particle descriptions");
        return;
    }
    Recorder recorder;
    for (auto _ : state) {
        scene.b.engine.renderTo(recorder);
        benchmark::DoNotOptimize(recorder.quads.data());
    }
    state.counters["quads"] = static_cast<double>(recorder.quads.size());
}
BENCHMARK(BM_SceneToQuads)->Unit(benchmark::kMicrosecond);

}  // namespace
