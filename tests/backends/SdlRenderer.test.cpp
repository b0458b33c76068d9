// SdlRenderer's two ways of sending quads to SDL: one copy per quad, and runs
// of quads that share a picture and a blend mode as one geometry call. Both
// draw the same scene and are compared pixel by pixel: on a GL renderer
// (Mesa through SDL's offscreen video driver, where there is one), where the
// game uses geometry, and on the software renderer for the order of runs.
// (The software renderer is no judge of geometry's pixels: SDL 2.26 turns
// upright geometry into copies a column wider, and a quarter-turned quad into
// a flipped copy; that is one reason it keeps copies.)
#include "backends/sdlrender/SdlRenderer.h"
#include "Pictures.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/sdlrender/SdlImage.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace engine;
using backends::SdlRenderer;

namespace {

// An SdlRenderer with its own SDL renderer of 1024 x 768: software into a
// surface, or GL into a hidden offscreen window.
struct Output {
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;

    Output(SdlRenderer::QuadPath path, bool gl) {
        if (gl) {
            window = SDL_CreateWindow("test", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN);
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
            SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
            sdl = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
            SDL_RendererInfo info;
            if (sdl != nullptr &&
                (SDL_GetRendererInfo(sdl, &info) != 0 || SDL_strcmp(info.name, "opengles2") != 0)) {
                SDL_DestroyRenderer(sdl);
                sdl = nullptr;
            }
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_XRGB8888);
            sdl = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        }
        renderer = std::make_unique<SdlRenderer>(sdl);
        renderer->setQuadPath(path);
    }
    ~Output() {
        renderer.reset();
        if (sdl != nullptr) {
            SDL_DestroyRenderer(sdl);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_FreeSurface(surface);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    ImageData draw(Engine& engine) {
        engine.renderTo(*renderer);
        ImageData img;
        img.width = 1024;
        img.height = 768;
        img.rgba.resize(1024 * 768 * 4);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), 1024 * 4);
        return img;
    }
};

// SDL's offscreen video driver for the GL outputs of one test.
struct OffscreenVideo {
    bool ok = false;
    OffscreenVideo() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~OffscreenVideo() {
        if (ok) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        SDL_ResetHints();
    }
};

struct QuadPaths : ::testing::Test {
    backends::HeadlessPlatform platform;
    Engine engine{platform};
    Layer* layer = nullptr;
    Output copies{SdlRenderer::QuadPath::Copy, false};
    Output geometry{SdlRenderer::QuadPath::Geometry, false};

    void SetUp() override {
        ASSERT_NE(copies.sdl, nullptr) << SDL_GetError();
        auto scene = Scene::create("Test");
        layer = scene->addChild(std::make_unique<Layer>());
        engine.scenes().runWithScene(std::move(scene));
        backends::HeadlessPlatform::stepFrames(engine, 1);
    }

    Sprite* add(const std::shared_ptr<Texture>& texture, Vec2 at) {
        Sprite* s = layer->addChild(Sprite::createWithTexture(texture));
        s->setPosition(at);
        return s;
    }

    // Pixels whose channels differ by more than one level between the two.
    static int differing(const ImageData& a, const ImageData& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.rgba.size(); ++i) {
            n += std::abs(a.rgba[i] - b.rgba[i]) > 1 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(QuadPaths, GeometryOnGlDrawsWhatCopiesDraw) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "Mesa's GL drivers leak what they allocate; the plain build compares";
#endif
    OffscreenVideo video;
    Output glCopies{SdlRenderer::QuadPath::Copy, true};
    Output glGeometry{SdlRenderer::QuadPath::Geometry, true};
    if (!video.ok || glCopies.sdl == nullptr || glGeometry.sdl == nullptr) {
        GTEST_SKIP() << "no GL renderer through SDL's offscreen driver: " << SDL_GetError();
    }
    EXPECT_EQ(SdlRenderer(glCopies.sdl).quadPath(), SdlRenderer::QuadPath::Geometry);
    // Halves of two colours show any mirroring; the cases cover what sprites
    // and particles do to a quad.
    const auto halves = testpics::picture(40, 30, testpics::kRed, testpics::kBlue, 'x');
    struct Case {
        const char* what;
        float scaleX, scaleY, angle;
        bool flipped;
        std::uint8_t opacity;
        Vec2 at;
    };
    const Case cases[] = {
        {"plain", 1, 1, 0, false, 255, {300, 200}},
        {"off the pixel grid", 1, 1, 0, false, 255, {300.5f, 200.25f}},
        {"mirrored by scale", -1, 1, 0, false, 255, {300, 200}},
        {"flipped", 1, 1, 0, true, 255, {300, 200}},
        {"mirrored and flipped", -1, 1, 0, true, 255, {300, 200}},
        {"scaled", 1.75f, 0.5f, 0, false, 255, {300, 200}},
        {"see-through", 1, 1, 0, false, 96, {300, 200}},
        {"a quarter turn", 1, 1, 90, false, 255, {300, 200}},
        {"turned and mirrored", -1, 1, 30, false, 255, {300.5f, 200}},
        {"turned and scaled", 1.5f, 0.75f, 200, true, 180, {300, 200.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->removeAllChildren();
        Sprite* s = add(halves, c.at);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.angle);
        s->setFlippedX(c.flipped);
        s->setOpacity(c.opacity);
        add(halves, {320, 211})->setColor({40, 200, 90});  // over the first, tinted
        const ImageData a = glCopies.draw(engine), b = glGeometry.draw(engine);
        // The same triangles through the same pipeline.
        EXPECT_EQ(differing(a, b), 0);
        EXPECT_EQ(testpics::atDesign(a, 290, 200), testpics::atDesign(b, 290, 200));
    }
}

TEST_F(QuadPaths, OneCallPerRunOfAPictureAndBlendModeInDrawingOrder) {
    const auto red = testpics::picture(40, 40, testpics::kRed, {}, ' ', "red");
    const auto blue = testpics::picture(40, 40, testpics::kBlue, {}, ' ', "blue");
    for (int i = 0; i < 5; ++i) {
        add(red, {100.0f + i * 10, 100})->setRotation(i * 20.0f);
    }
    add(blue, {150, 100});  // over the red run
    add(red, {160, 100});   // over the blue one
    const ImageData a = copies.draw(engine), b = geometry.draw(engine);
    EXPECT_EQ(copies.renderer->drawCallCount(), 7);
    EXPECT_EQ(geometry.renderer->drawCallCount(), 3);
    EXPECT_EQ(testpics::atDesign(b, 135, 100), testpics::atDesign(a, 135, 100));
    EXPECT_EQ(testpics::atDesign(b, 135, 100), (testpics::Rgb{0, 0, 255}));
    EXPECT_EQ(testpics::atDesign(b, 175, 100), (testpics::Rgb{255, 0, 0}));
    EXPECT_LT(differing(a, b), 3 * 300);
}

TEST_F(QuadPaths, APictureChangedBetweenFramesIsDrawnAsItIsNow) {
    auto canvas = testpics::picture(40, 40, testpics::kRed, {}, ' ', "canvas");
    add(canvas, {200, 200});
    add(canvas, {260, 200});
    geometry.draw(engine);
    std::uint8_t* px = canvas->mutablePixels();
    for (int i = 0; i < 40 * 40; ++i) {
        px[i * 4 + 0] = 0;
        px[i * 4 + 2] = 255;
    }
    canvas->markDirty({0, 0, 40, 40});
    const ImageData b = geometry.draw(engine);
    EXPECT_EQ(testpics::atDesign(b, 200, 200), (testpics::Rgb{0, 0, 255}));
    EXPECT_EQ(testpics::atDesign(b, 260, 200), (testpics::Rgb{0, 0, 255}));
}

}  // namespace

namespace {

// A 40 x 30 picture decoded from its source (as pictures from files are):
// red and blue halves inside fully transparent margins of 5 columns on the
// left, 3 on the right, 8 rows at the top and 2 at the bottom.
std::shared_ptr<Texture> marginedPicture() {
    return std::make_shared<Texture>(40, 30, "margined", [](ImageData& out) {
        out.width = 40;
        out.height = 30;
        out.rgba.assign(40 * 30 * 4, 0);
        for (int y = 8; y < 28; ++y) {
            for (int x = 5; x < 37; ++x) {
                std::uint8_t* p = &out.rgba[static_cast<std::size_t>((y * 40 + x) * 4)];
                p[x < 20 ? 0 : 2] = 255;
                p[3] = 255;
            }
        }
        return true;
    });
}

TEST_F(QuadPaths, APictureIsDrawnOnlyOverItsBoxAndLandsWhereTheWholePictureDid) {
    const auto margined = marginedPicture();
    margined->pixels();
    // One pixel of margin is kept for filtering.
    EXPECT_EQ(margined->coverage().box.x, 4);
    EXPECT_EQ(margined->coverage().box.y, 7);
    EXPECT_EQ(margined->coverage().box.w, 34);
    EXPECT_EQ(margined->coverage().box.h, 22);
    EXPECT_FALSE(margined->coverage().opaque);
    Output whole{SdlRenderer::QuadPath::Copy, false};
    whole.renderer->setDrawOnlyBoxes(false);
    struct Case {
        const char* what;
        float scaleX, scaleY, angle;
        bool flipped;
        Vec2 at;
        int tolerated;  // channels that may differ: SDL rounds a scaled or turned copy by its own size
    };
    const Case cases[] = {
        {"plain", 1, 1, 0, false, {300, 200}, 0},
        {"off the pixel grid", 1, 1, 0, false, {300.5f, 200.25f}, 0},
        {"mirrored by scale", -1, 1, 0, false, {300, 200}, 0},
        {"flipped", 1, 1, 0, true, {300, 200}, 0},
        {"mirrored and flipped", -1, 1, 0, true, {300, 200}, 0},
        {"scaled", 1.75f, 0.5f, 0, false, {300, 200}, 60},
        {"a half turn", 1, 1, 180, false, {300, 200}, 60},
        {"turned, mirrored and scaled", -1.5f, 0.75f, 30, true, {300, 200.5f}, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->removeAllChildren();
        Sprite* s = add(margined, c.at);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.angle);
        s->setFlippedX(c.flipped);
        const ImageData a = copies.draw(engine), b = whole.draw(engine);
        EXPECT_LE(differing(a, b), c.tolerated);
        EXPECT_LT(copies.renderer->pixelsCovered(), whole.renderer->pixelsCovered() * 0.7);
    }
    // A wholly transparent picture is not drawn at all.
    layer->removeAllChildren();
    add(std::make_shared<Texture>(20, 20, "clear",
                                  [](ImageData& out) {
                                      out.width = out.height = 20;
                                      out.rgba.assign(20 * 20 * 4, 0);
                                      return true;
                                  }),
        {100, 100});
    copies.draw(engine);
    EXPECT_EQ(copies.renderer->drawCallCount(), 0);
}

}  // namespace

namespace {

// A made picture as if decoded from a file: its coverage is known.
std::shared_ptr<Texture> decoded(const std::shared_ptr<Texture>& made) {
    const ImageData img{
        made->width(), made->height(), {made->pixels(), made->pixels() + made->width() * made->height() * 4}};
    auto t = std::make_shared<Texture>(img.width, img.height, made->name(), [img](ImageData& out) {
        out = img;
        return true;
    });
    t->pixels();
    return t;
}

TEST_F(QuadPaths, UnturnedQuadsArePlainScaledCopiesWithTheSamePixels) {
    // A particle system's run: see-through discs scaled to their sizes, most
    // of them unturned, one turned.
    const auto disc = testpics::picture(32, 32, {255, 160, 40, 200}, {40, 90, 255, 120}, 'y');
    std::vector<DrawQuad> run;
    for (int i = 0; i < 12; ++i) {
        DrawQuad q;
        q.texture = disc.get();
        q.source = {0, 0, 32, 32};
        const float k = 0.5f + 0.125f * static_cast<float>(i);
        q.transform = {k, 0, 0, k, 100.0f + 40.0f * static_cast<float>(i), 300.25f};
        q.color = {255, 255, 255, static_cast<std::uint8_t>(255 - 10 * i)};
        q.blend = i % 3 == 0 ? BlendFunc::additive() : BlendFunc::normal();
        run.push_back(q);
    }
    run[5].transform =
        engine::Affine{0.8f, -0.6f, 0.6f, 0.8f, 300, 300} * engine::Affine{1.5f, 0, 0, 1.5f, 0, 0};
    auto drawRun = [&](Output& out) {
        out.renderer->beginFrame();
        out.renderer->drawQuads(run.data(), run.size());
        out.renderer->endFrame();
        ImageData img;
        img.width = 1024;
        img.height = 768;
        img.rgba.resize(1024 * 768 * 4);
        SDL_RenderReadPixels(out.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), 1024 * 4);
        return img;
    };
    Output turning{SdlRenderer::QuadPath::Copy, false};
    turning.renderer->setPlainCopiesWhenUnturned(false);
    copies.renderer->setSmoothScaling(true);
    turning.renderer->setSmoothScaling(true);
    const ImageData plain = drawRun(copies), turned = drawRun(turning);
    EXPECT_EQ(copies.renderer->drawCallCount(), 12);
    // SDL's rotating copy of an unturned quad and its plain copy give the
    // same pixels, scaled, blended and added.
    EXPECT_TRUE(plain.rgba == turned.rgba);
}

// What opaque pictures drawn later hide is left out, with the same frame:
// a picture wholly under them, and the rows of an unscaled one they hide
// from edge to edge; nothing under what is see-through, faded or turned.
TEST_F(QuadPaths, WhatOpaquePicturesHideIsLeftOutWithTheSameFrame) {
    struct Case {
        const char* what;
        std::shared_ptr<Texture> top;
        Vec2 at;
        float scale = 1;
        float rotation = 0;
        std::uint8_t opacity = 255;
        bool fewer = true;  // fewer pixels drawn than with nothing left out
    };
    const auto opaque = decoded(testpics::picture(500, 120, {30, 200, 90, 255}, {200, 40, 60, 255}, 'x'));
    const auto clearTop = decoded(testpics::picture(500, 120, {0, 0, 0, 0}, {250, 250, 20, 255}, 'y'));
    const auto seeThrough = decoded(testpics::picture(500, 120, {30, 200, 90, 200}));
    const auto big = decoded(testpics::picture(600, 400, {90, 90, 250, 255}));
    EXPECT_TRUE(opaque->coverage().opaque);
    EXPECT_EQ(clearTop->coverage().opaqueRows.y, 60);
    EXPECT_EQ(clearTop->coverage().opaqueRows.h, 60);
    const Case cases[] = {
        {"an opaque picture over the lower rows", opaque, {400, 230}},
        {"an opaque picture over the middle rows (not an edge)", opaque, {400, 350}, 1, 0, 255, false},
        {"an opaque picture over all of it", big, {400, 350}},
        {"a scaled opaque picture at a fraction", big, {400.37f, 350.61f}, 1.05f},
        {"a scaled opaque picture over the lower rows", opaque, {400.37f, 250.5f}, 1.1f},
        {"a picture opaque in its lower half", clearTop, {400, 260}},
        {"a see-through picture", seeThrough, {400, 260}, 1, 0, 255, false},
        {"an opaque picture faded a little", big, {400, 350}, 1, 0, 254, false},
        {"a turned opaque picture", big, {400, 350}, 1, 3, 255, false},
    };
    Output all{SdlRenderer::QuadPath::Copy, false};
    all.renderer->setLeaveOutHidden(false);
    const auto under = testpics::picture(400, 300, {250, 160, 40, 255}, {40, 90, 255, 180}, 'y');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->removeAllChildren();
        add(under, {400, 350});  // x 200..600, y 200..500
        Sprite* top = add(c.top, c.at);
        top->setScale(c.scale);
        top->setRotation(c.rotation);
        top->setOpacity(c.opacity);
        backends::HeadlessPlatform::stepFrames(engine, 1);
        const ImageData a = copies.draw(engine), b = all.draw(engine);
        EXPECT_TRUE(a.rgba == b.rgba);
        if (c.fewer) {
            EXPECT_LT(copies.renderer->pixelsCovered(), all.renderer->pixelsCovered());
        } else {
            EXPECT_EQ(copies.renderer->pixelsCovered(), all.renderer->pixelsCovered());
        }
    }
}

// On the GPU, scaled to an output of another size: what opaque pictures
// hide is left out with the same frame (to a level of filtering).
TEST_F(QuadPaths, WhatOpaquePicturesHideIsLeftOutScaledOnGl) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "Mesa's GL drivers leak what they allocate; the plain build compares";
#endif
    OffscreenVideo video;
    Output leftOut{SdlRenderer::QuadPath::Geometry, true};
    Output all{SdlRenderer::QuadPath::Geometry, true};
    if (!video.ok || leftOut.sdl == nullptr || all.sdl == nullptr) {
        GTEST_SKIP() << "no GL renderer through SDL's offscreen driver: " << SDL_GetError();
    }
    all.renderer->setLeaveOutHidden(false);
    for (Output* out : {&leftOut, &all}) {
        out->renderer->setDesignSize({800, 600});  // drawn 1.28 times as large
        out->renderer->setSmoothScaling(true);
    }
    const auto under = decoded(testpics::picture(400, 300, {250, 160, 40, 255}, {40, 90, 255, 180}, 'y'));
    // The table reaches past the screen's edges, the wall is as wide as it.
    const auto table = decoded(testpics::picture(900, 300, {0, 0, 0, 0}, {200, 40, 60, 255}, 'y'));
    const auto wall = decoded(testpics::picture(800, 300, {250, 160, 40, 255}, {40, 90, 255, 255}, 'y'));
    add(wall, {400, 150});   // y 0..300
    add(under, {400, 350});  // y 200..500
    add(table, {400, 150});  // opaque from y 150 down to the screen's edge
    backends::HeadlessPlatform::stepFrames(engine, 1);
    const ImageData a = leftOut.draw(engine), b = all.draw(engine);
    EXPECT_EQ(differing(a, b), 0);
    // The wall's lower rows, under the table.
    EXPECT_LT(leftOut.renderer->pixelsCovered(), all.renderer->pixelsCovered() - 800 * 100);
}

}  // namespace
