// The draw workload (DrawScene.h) through our engine in an SDL window on GL,
// and the same quads drawn once more with SFML 2.5 and with Allegro 5.2 in
// their own GL windows, alternating frame by frame, each frame presented.
// Reports ours / peer. The peers get the frame's quads placed and their
// pictures uploaded before timing; ours draws from the scene graph.
//
// Needs an X display for the peers' GL (Xvfb will do); for one llvmpipe
// thread: LP_NUM_THREADS=1. The SDL renderer is SDL's choice unless
// SDL_RENDER_DRIVER names one ("opengl" shares GLX with the peers). With
// QCHEF_PEER_SHOTS=DIR each benchmark saves its last frame of each side
// there as PNG, to check that both draw the same picture.
#include "DrawScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#ifdef QCHEF_HAVE_SFML
#include <SFML/Graphics.hpp>
#endif
#ifdef QCHEF_HAVE_ALLEGRO
#include <allegro5/allegro.h>
#endif

namespace {

using bench::DrawScene;
using bench::PlacedQuad;
using Clock = std::chrono::steady_clock;

// Where to save the last frames, or empty.
std::string shotDir() {
    const char* dir = std::getenv("QCHEF_PEER_SHOTS");
    // A null from getenv can't initialise a std::string, so an unset variable becomes the empty
    // string, which alternate() takes as "save nothing".
    return dir != nullptr ? dir : "";
}

// A 1024 x 768 RGBA frame read bottom row first (GL's order) put upright.
engine::ImageData upright(std::vector<std::uint8_t> rgba, bool bottomFirst) {
    // The buffer must hold exactly 1024 x 768 x 4 bytes, as every offset below assumes a row of
    // 4096 bytes (1024 pixels of 4 bytes).
    engine::ImageData img;
    img.width = 1024;
    img.height = 768;
    img.rgba = std::move(rgba);
    if (bottomFirst) {
        // Half the rows are enough, since each swap settles two: row 0 trades with row 767, row
        // 383 with row 384. Running to 768 would swap every pair back again.
        for (int y = 0; y < 384; ++y) {
            std::swap_ranges(img.rgba.begin() + y * 4096, img.rgba.begin() + (y + 1) * 4096,
                             img.rgba.begin() + (767 - y) * 4096);
        }
    }
    return img;
}

// Our frame: the engine's scene through SdlRenderer in a 1024 x 768 window,
// smooth scaling, presented.
class OurWindow {
public:
    // A failed step returns early with m_renderer still null, which is what ok() tests; draw()
    // must not be called then, since it dereferences m_renderer.
    explicit OurWindow(DrawScene& scene) : m_scene(scene) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            m_error = SDL_GetError();
            return;
        }
        // SDL reads this hint while creating a renderer, so it has to be set before
        // SDL_CreateRenderer.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        m_window = SDL_CreateWindow("ours", 0, 0, 1024, 768, 0);
        m_sdl = m_window != nullptr ? SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info;
        if (m_sdl == nullptr || SDL_GetRendererInfo(m_sdl, &info) != 0) {
            m_error = SDL_GetError();
            return;
        }
        m_name = std::string(SDL_GetCurrentVideoDriver()) + " " + info.name;
        // Creating a GL renderer leaves its context current, so this is the moment to pick it up.
        // With a renderer that has no GL context it stays null and draw() skips the rebinding.
        m_context = SDL_GL_GetCurrentContext();
        m_renderer = std::make_unique<backends::SdlRenderer>(m_sdl);
        m_renderer->setSmoothScaling(true);
        // One untimed frame, so that first-use work such as uploading the pictures falls outside
        // alternate()'s clock.
        draw();
    }
    ~OurWindow() {
        // The SdlRenderer was built on m_sdl, so it goes first, then the SDL renderer, then the
        // window that renderer draws to.
        m_renderer.reset();
        if (m_sdl != nullptr) {
            SDL_DestroyRenderer(m_sdl);
        }
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    OurWindow(const OurWindow&) = delete;
    OurWindow& operator=(const OurWindow&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    const std::string& error() const { return m_error; }
    const std::string& name() const { return m_name; }

    // Renders the scene graph afresh and presents it; with a non-empty shot it also writes the
    // frame to that path as PNG.
    void draw(const std::string& shot = {}) {
        // Another library's context may be current; SDL only rebinds its own
        // when it knows it is not.
        if (m_context != nullptr) {
            // Releasing first changes what SDL has on record, so the second call really binds
            // instead of being skipped as already current.
            SDL_GL_MakeCurrent(m_window, nullptr);
            SDL_GL_MakeCurrent(m_window, m_context);
        }
        m_scene.b.engine.renderTo(*m_renderer);
        if (!shot.empty()) {
            // Pixels are read before SDL_RenderPresent because the back buffer's contents are
            // undefined afterwards. RGBA32 means the bytes lie in R, G, B, A order on any machine,
            // and SDL returns the top row first, so no flip is asked for.
            std::vector<std::uint8_t> rgba(1024 * 768 * 4);
            SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 4096);
            (void)backends::savePng(upright(std::move(rgba), false), shot);
        }
        SDL_RenderPresent(m_sdl);
    }

private:
    // Only a reference: the scene has to outlive the window.
    DrawScene& m_scene;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    SDL_GLContext m_context = nullptr;
    std::unique_ptr<backends::SdlRenderer> m_renderer;
    std::string m_error, m_name;
};

// Our side of every comparison: the scene, its quads and our window. ready()
// is false, with the benchmark skipped, when one of them cannot be made.
struct OursSide {
    // Members are destroyed in reverse, so the window goes before the scene it refers to, and the
    // scene's pictures outlive the quads that point at them.
    DrawScene scene;
    std::vector<PlacedQuad> quads;
    std::unique_ptr<OurWindow> window;

    // Call once, before using quads or window. On failure the state already carries the error, and
    // the caller just returns.
    bool ready(benchmark::State& state) {
        if (!scene.ok) {
            state.SkipWithError("cannot write the particle descriptions");
            return false;
        }
        // Nothing steps the engine after this, so the window keeps drawing the same moment of the
        // particle systems that these quads record.
        quads = bench::placedQuads(scene);
        window = std::make_unique<OurWindow>(scene);
        if (!window->ok()) {
            state.SkipWithError(("no SDL window: " + window->error()).c_str());
            return false;
        }
        return true;
    }
};

// Runs ours and the peer's frame alternately; reports both and ours / peer.
void alternate(benchmark::State& state, OurWindow& ours, const std::function<void(const std::string&)>& peer,
               const std::string& label, const std::string& stem) {
    Clock::duration inOurs{}, inPeer{};
    // The peer's untimed first frame; ours had its own in OurWindow's constructor.
    peer({});
    for (auto _ : state) {
        // Each side's share covers making its context current, drawing and presenting. t1 ends
        // ours and starts the peer's, so no time between the two goes uncounted.
        const Clock::time_point t0 = Clock::now();
        ours.draw();
        const Clock::time_point t1 = Clock::now();
        peer({});
        inOurs += t1 - t0;
        inPeer += Clock::now() - t1;
    }
    // Shots are drawn after the timed loop, which keeps the read-back and PNG writing out of both
    // sums.
    if (!shotDir().empty()) {
        ours.draw(shotDir() + "/" + stem + "_ours.png");
        peer(shotDir() + "/" + stem + "_peer.png");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(inOurs).count() / n;
    state.counters["peer_us"] = std::chrono::duration<double, std::micro>(inPeer).count() / n;
    // Totals are divided as floating-point seconds: 300 ms for ours against 200 ms for the peer
    // gives 1.5, so above 1 ours is the slower. Dividing the clock's integer durations directly
    // would cut that to 1.
    state.counters["ratio"] =
        std::chrono::duration<double>(inOurs).count() / std::chrono::duration<double>(inPeer).count();
    state.SetLabel("ours: " + ours.name() + "; peer: " + label);
}

// Colour, angle and position may differ within a run, since they are stored in each vertex; the
// texture and blend mode apply to a whole draw call.
bool sameRun(const PlacedQuad& a, const PlacedQuad& b) {
    return a.texture == b.texture && a.additive == b.additive;
}

#ifdef QCHEF_HAVE_SFML

// SFML 2.5: a sprite per quad, or (batched) each run of quads of one picture
// and blend mode as one vertex array, the way a particle system is drawn.
class SfmlFrame {
public:
    SfmlFrame(const std::vector<PlacedQuad>& quads, bool batched)
        : m_window(sf::VideoMode(1024, 768), "SFML", sf::Style::None) {
        // With vertical sync on, display() could wait for the screen's refresh, and that wait
        // would count as drawing time.
        m_window.setVerticalSyncEnabled(false);
        for (const PlacedQuad& q : quads) {
            sf::Texture& t = textureFor(*q.texture);
            sf::Sprite s(t, {q.source.x, q.source.y, q.source.w, q.source.h});
            // Origin and position are both centres, so turning and mirroring leave the quad in
            // place. A source 32 wide drawn 64 wide at x = 100 gets origin 16, position 132 and
            // scale 2, putting its left edge at 132 - 16 * 2 = 100. A flip only negates the scale.
            s.setOrigin(q.source.w * 0.5f, q.source.h * 0.5f);
            s.setPosition(q.x + q.w * 0.5f, q.y + q.h * 0.5f);
            s.setScale((q.flip ? -1.0f : 1.0f) * q.w / q.source.w, q.h / q.source.h);
            s.setRotation(static_cast<float>(q.angle));
            s.setColor({q.color.r, q.color.g, q.color.b, q.color.a});
            const sf::BlendMode blend = q.additive ? sf::BlendAdd : sf::BlendAlpha;
            if (!batched) {
                m_sprites.push_back({s, blend});
                continue;
            }
            // Only the latest run is compared. Joining a quad to an earlier run of the same
            // picture would change the drawing order, and with it the blended result.
            if (m_runs.empty() || !sameRun(m_runs.back().first, q)) {
                m_runs.emplace_back(q, sf::VertexArray(sf::Quads));
                // The transform is the identity because the vertices below are already in window
                // coordinates. This vector grows together with m_runs, so draw() can pair them by
                // index.
                m_runStates.push_back({blend, sf::Transform::Identity, &t, nullptr});
            }
            const sf::Transform& m = s.getTransform();
            const sf::FloatRect r(static_cast<float>(q.source.x), static_cast<float>(q.source.y),
                                  static_cast<float>(q.source.w), static_cast<float>(q.source.h));
            const sf::Color c = s.getColor();
            sf::VertexArray& va = m_runs.back().second;
            // Four corners in order around the quad, as sf::Quads expects. Positions go through
            // the sprite's transform from its local 0..width and 0..height; texture coordinates
            // are pixels within the whole picture, hence the offset by r.left and r.top.
            va.append({m.transformPoint(0, 0), c, {r.left, r.top}});
            va.append({m.transformPoint(r.width, 0), c, {r.left + r.width, r.top}});
            va.append({m.transformPoint(r.width, r.height), c, {r.left + r.width, r.top + r.height}});
            va.append({m.transformPoint(0, r.height), c, {r.left, r.top + r.height}});
        }
        // Leaves no SFML context current on this thread when our window draws next; draw() ends
        // the same way.
        m_window.setActive(false);
    }

    void draw(const std::string& shot) {
        m_window.setActive(true);
        m_window.clear(sf::Color::Black);
        // The constructor fills either m_sprites or m_runs, so one of these two loops has nothing
        // to do.
        for (const auto& [sprite, blend] : m_sprites) {
            m_window.draw(sprite, blend);
        }
        for (std::size_t i = 0; i < m_runs.size(); ++i) {
            m_window.draw(m_runs[i].second, m_runStates[i]);
        }
        if (!shot.empty()) {
            sf::Texture frame;
            if (frame.create(1024, 768)) {
                // Copies the window's contents, so it must come before display(). copyToImage
                // returns the top row first, hence no flip.
                frame.update(m_window);
                const sf::Image image = frame.copyToImage();
                const std::uint8_t* p = image.getPixelsPtr();
                (void)backends::savePng(upright(std::vector<std::uint8_t>(p, p + 1024 * 768 * 4), false),
                                        shot);
            }
        }
        m_window.display();
        m_window.setActive(false);
    }

private:
    // Uploads a picture on first request and returns the same texture after that. Sprites and
    // render states keep its address, so entries must stay in the map as long as they are drawn.
    sf::Texture& textureFor(const engine::Texture& picture) {
        auto it = m_textures.find(&picture);
        if (it == m_textures.end()) {
            sf::Image image;
            image.create(static_cast<unsigned>(picture.width()), static_cast<unsigned>(picture.height()),
                         picture.pixels());
            it = m_textures.emplace(&picture, std::make_unique<sf::Texture>()).first;
            it->second->loadFromImage(image);
            // Matches the smooth scaling switched on for our window.
            it->second->setSmooth(true);
        }
        return *it->second;
    }

    sf::RenderWindow m_window;
    std::unordered_map<const engine::Texture*, std::unique_ptr<sf::Texture>> m_textures;
    std::vector<std::pair<sf::Sprite, sf::BlendMode>> m_sprites;
    // The quad is the first of its run, kept for sameRun() to compare the next one with.
    std::vector<std::pair<PlacedQuad, sf::VertexArray>> m_runs;
    std::vector<sf::RenderStates> m_runStates;
};

void BM_OursOverSfml(benchmark::State& state) {
    OursSide ours;
    if (!ours.ready(state)) {
        return;
    }
    const std::vector<PlacedQuad>& quads = ours.quads;
    const bool batched = state.range(0) != 0;
    // Declared after ours, so it is destroyed while the scene and its pictures still exist.
    SfmlFrame peer(quads, batched);
    alternate(
        state, *ours.window, [&](const std::string& shot) { peer.draw(shot); },
        batched ? "SFML 2.5, a vertex array per run" : "SFML 2.5, a sprite per quad",
        batched ? "sfml_batched" : "sfml_sprites");
}
BENCHMARK(BM_OursOverSfml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#endif

#ifdef QCHEF_HAVE_ALLEGRO

// Allegro 5.2 on OpenGL: each quad a tinted, scaled, turned bitmap region,
// with Allegro's deferred drawing holding runs of one bitmap together.
class AllegroFrame {
public:
    explicit AllegroFrame(const std::vector<PlacedQuad>& quads) : m_quads(quads) {
        if (!al_init()) {
            return;
        }
        // Allegro reads these settings when the display is created, so they come first. The option
        // is only suggested: a driver that can't honour it still yields a display.
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_WINDOWED);
        al_set_new_display_option(ALLEGRO_VSYNC, 2, ALLEGRO_SUGGEST);
        m_display = al_create_display(1024, 768);
        if (m_display == nullptr) {
            return;
        }
        // Video bitmaps belong to the current display, so they are made after it. Linear filtering
        // matches our window's smooth scaling.
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR |
                                ALLEGRO_NO_PREMULTIPLIED_ALPHA);
        // One entry per quad, repeated where quads share a picture, so draw() finds the bitmap by
        // index without a map lookup while timed.
        for (const PlacedQuad& q : m_quads) {
            m_bitmaps.push_back(bitmapFor(*q.texture));
        }
        al_set_target_bitmap(nullptr);
    }
    ~AllegroFrame() {
        // Bitmaps are freed through m_cache, which holds each one once; m_bitmaps repeats pointers
        // and would free them twice. They go before the display they belong to.
        for (auto& item : m_cache) {
            al_destroy_bitmap(item.second);
        }
        if (m_display != nullptr) {
            al_destroy_display(m_display);
        }
    }
    AllegroFrame(const AllegroFrame&) = delete;
    AllegroFrame& operator=(const AllegroFrame&) = delete;

    bool ok() const { return m_display != nullptr; }

    void draw(const std::string& shot) {
        // Also makes this display's GL context current, which the null target at the end of the
        // last call had released.
        al_set_target_backbuffer(m_display);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        // Starts as the opposite of the first quad's mode, so the first pass through the loop
        // always sets the blender and begins holding.
        bool additive = !m_quads.empty() && !m_quads.front().additive;
        for (std::size_t i = 0; i < m_quads.size(); ++i) {
            const PlacedQuad& q = m_quads[i];
            if (q.additive != additive) {
                // Blender changes are not allowed while drawing is held.
                al_hold_bitmap_drawing(false);
                additive = q.additive;
                // The source is weighted by its alpha in both modes; only the weight of what is
                // already there changes. A value of 200 at half alpha over 100 gives 100 + 50 =
                // 150 normally and 100 + 100 = 200 when adding.
                al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, additive ? ALLEGRO_ONE : ALLEGRO_INVERSE_ALPHA);
                al_hold_bitmap_drawing(true);
            }
            // The pivot is the source's centre, placed on the destination's centre, so scale and
            // turn work about the middle. Allegro wants radians: 90 degrees becomes about 1.571.
            const float sw = static_cast<float>(q.source.w), sh = static_cast<float>(q.source.h);
            al_draw_tinted_scaled_rotated_bitmap_region(
                m_bitmaps[i], static_cast<float>(q.source.x), static_cast<float>(q.source.y), sw, sh,
                al_map_rgba(q.color.r, q.color.g, q.color.b, q.color.a), sw * 0.5f, sh * 0.5f,
                q.x + q.w * 0.5f, q.y + q.h * 0.5f, q.w / sw, q.h / sh,
                static_cast<float>(q.angle * 3.14159265358979 / 180.0), q.flip ? ALLEGRO_FLIP_HORIZONTAL : 0);
        }
        // Sends out what is still held; it has to happen before the back buffer is read or
        // flipped.
        al_hold_bitmap_drawing(false);
        if (!shot.empty()) {
            ALLEGRO_LOCKED_REGION* r = al_lock_bitmap(
                al_get_backbuffer(m_display), ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
            if (r != nullptr) {
                std::vector<std::uint8_t> rgba(1024 * 768 * 4);
                // Row by row, because the locked region's pitch need not be 4096 and may be
                // negative; the signed offset allows for that.
                for (int y = 0; y < 768; ++y) {
                    std::memcpy(
                        &rgba[static_cast<std::size_t>(y) * 4096],
                        static_cast<const std::uint8_t*>(r->data) + static_cast<std::ptrdiff_t>(y) * r->pitch,
                        4096);
                }
                al_unlock_bitmap(al_get_backbuffer(m_display));
                (void)backends::savePng(upright(std::move(rgba), false), shot);
            }
        }
        al_flip_display();
        al_set_target_bitmap(nullptr);
    }

private:
    // Creates and fills a picture's bitmap once, then serves it from m_cache. It needs the display
    // and the new-bitmap flags to be in place.
    ALLEGRO_BITMAP* bitmapFor(const engine::Texture& picture) {
        auto it = m_cache.find(&picture);
        if (it != m_cache.end()) {
            return it->second;
        }
        ALLEGRO_BITMAP* b = al_create_bitmap(picture.width(), picture.height());
        ALLEGRO_LOCKED_REGION* r =
            al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
        if (r != nullptr) {
            // The locked format has its bytes in R, G, B, A order like the picture, so rows are
            // copied unchanged, each to where the pitch puts it.
            for (int y = 0; y < picture.height(); ++y) {
                std::memcpy(static_cast<std::uint8_t*>(r->data) + static_cast<std::ptrdiff_t>(y) * r->pitch,
                            picture.pixels() + static_cast<std::size_t>(y) * picture.width() * 4,
                            static_cast<std::size_t>(picture.width()) * 4);
            }
            al_unlock_bitmap(b);
        }
        m_cache[&picture] = b;
        return b;
    }

    std::vector<PlacedQuad> m_quads;
    ALLEGRO_DISPLAY* m_display = nullptr;
    std::unordered_map<const engine::Texture*, ALLEGRO_BITMAP*> m_cache;
    // Runs parallel to m_quads and owns nothing; the bitmaps belong to m_cache.
    std::vector<ALLEGRO_BITMAP*> m_bitmaps;
};

void BM_OursOverAllegro(benchmark::State& state) {
    OursSide ours;
    if (!ours.ready(state)) {
        return;
    }
    const std::vector<PlacedQuad>& quads = ours.quads;
    AllegroFrame peer(quads);
    // Checked before alternate(), which draws the peer at once and would use a null display.
    if (!peer.ok()) {
        state.SkipWithError("no Allegro display");
        return;
    }
    alternate(
        state, *ours.window, [&](const std::string& shot) { peer.draw(shot); },
        "Allegro 5.2 GL, held drawing", "allegro");
}
BENCHMARK(BM_OursOverAllegro)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#endif

}  // namespace
