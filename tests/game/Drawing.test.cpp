// How frames of the real game are drawn: at the design size and scaled once
// to a larger window on the software renderer, with the same picture as
// drawing every sprite scaled; opaque pictures copied without blending, with
// the same pixels as blending them; the bite canvas drawn over the dish's
// box only; the dish list's pictures kept uploaded across scenes.
#include "recipes/vadapav/VadaPav_View_1.h"
#include "recipes/vadapav/VadaPav_View_4.h"
#include "screens/Levelscreen.h"
#include "screens/Mainscreen.h"
#include "shared/EatingShow.h"

#include "backends/sdlrender/SdlRenderer.h"
#include "engine/RenderTarget.h"
#include "support/GameFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

using namespace engine;
using backends::SdlRenderer;
using testing_support::GameFixture;

namespace {

// SDL's software renderer into a surface of w x h (a window's size), with
// the game's smooth scaling.
struct SoftwareOutput {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;

    SoftwareOutput(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
        sdl = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        renderer = std::make_unique<SdlRenderer>(sdl);
        renderer->setSmoothScaling(true);
    }
    ~SoftwareOutput() {
        renderer.reset();
        if (sdl != nullptr) {
            SDL_DestroyRenderer(sdl);
        }
        SDL_FreeSurface(surface);
    }
    SoftwareOutput(const SoftwareOutput&) = delete;
    SoftwareOutput& operator=(const SoftwareOutput&) = delete;

    ImageData draw(Engine& engine) {
        engine.renderTo(*renderer);
        ImageData img;
        img.width = surface->w;
        img.height = surface->h;
        img.rgba.resize(static_cast<std::size_t>(img.width * img.height * 4));
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
        return img;
    }
};

struct Difference {
    double mean = 0;    // mean absolute difference per channel, in levels
    double farOff = 0;  // share of channels more than 96 levels apart
};

Difference compare(const ImageData& a, const ImageData& b) {
    Difference d;
    long long sum = 0, far = 0, n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            const int delta = std::abs(a.rgba[i + c] - b.rgba[i + c]);
            sum += delta;
            far += delta > 96 ? 1 : 0;
            ++n;
        }
    }
    d.mean = static_cast<double>(sum) / static_cast<double>(n);
    d.farOff = static_cast<double>(far) / static_cast<double>(n);
    return d;
}

struct Drawing : ::testing::Test, GameFixture {};

// The frames the drawing paths are compared on: a screen and a cooking view.
struct SceneCase {
    const char* what;
    std::unique_ptr<Scene> (*scene)();
};
const SceneCase kScenes[] = {{"title", &Mainscreen::createScene},
                             {"a cooking view", &VadaPav_View_1::createScene}};

TEST_F(Drawing, TheSoftwareRendererDrawsAtTheDesignSizeAndScalesTheFrameOnceWithTheSamePicture) {
    SoftwareOutput once(1280, 960), each(1280, 960);
    ASSERT_NE(once.sdl, nullptr) << SDL_GetError();
    EXPECT_TRUE(once.renderer->drawsAtDesignSize());
    each.renderer->setDrawAtDesignSize(false);
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.what);
        show(c.scene());
        frames(30);
        const ImageData a = once.draw(engine), b = each.draw(engine);
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        // Only the filtering and rounding of one scale against many differ:
        // sharp edges move by less than a window pixel, nothing else.
        const Difference d = compare(a, b);
        EXPECT_LT(d.mean, 3.0);
        EXPECT_LT(d.farOff, 0.004);
    }
    // An output of the design size draws straight into it.
    SoftwareOutput same(1024, 768);
    show(Mainscreen::createScene());
    same.renderer->setDrawAtDesignSize(false);
    const ImageData direct = same.draw(engine);
    same.renderer->setDrawAtDesignSize(true);
    EXPECT_EQ(compare(same.draw(engine), direct).mean, 0.0);
}

TEST_F(Drawing, OpaquePicturesCopiedWithoutBlendingGiveTheSameFrames) {
    // The kitchen's back wall is opaque; the table has a fully transparent
    // top that is not drawn.
    const std::shared_ptr<Texture> wall = engine.textures().get("Common_Bg.png");
    const std::shared_ptr<Texture> table = engine.textures().get("Common_Table.png");
    wall->pixels();
    table->pixels();
    EXPECT_TRUE(wall->coverage().opaque);
    EXPECT_FALSE(table->coverage().opaque);
    EXPECT_GT(table->coverage().box.y, table->height() / 4);
    SoftwareOutput copied(1024, 768), blended(1024, 768);
    blended.renderer->setCopyOpaquePictures(false);
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.what);
        show(c.scene());
        frames(30);
        const ImageData a = copied.draw(engine), b = blended.draw(engine);
        EXPECT_TRUE(a.rgba == b.rgba);
    }
}

TEST_F(Drawing, WhatTheTableAndTheCounterHideIsLeftOutWithTheSameFrames) {
    // The table is opaque from its top edge down, edge to edge.
    const std::shared_ptr<Texture> table = engine.textures().get("Common_Table.png");
    table->pixels();
    const IntRect rows = table->coverage().opaqueRows;
    EXPECT_EQ(rows.y + rows.h, table->height());
    EXPECT_LT(rows.y, table->height() / 2);
    SoftwareOutput leftOut(1024, 768), all(1024, 768);
    all.renderer->setLeaveOutHidden(false);
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.what);
        show(c.scene());
        frames(30);
        const ImageData a = leftOut.draw(engine), b = all.draw(engine);
        EXPECT_TRUE(a.rgba == b.rgba);
        EXPECT_LE(leftOut.renderer->pixelsCovered(), all.renderer->pixelsCovered());
    }
    // In a cooking view the wall under the table (and what the dish's
    // counter hides of the table) is not drawn: more than half a screen.
    EXPECT_LT(leftOut.renderer->pixelsCovered(), all.renderer->pixelsCovered() - 1024 * 768 / 2);
}

TEST_F(Drawing, TheDishListsPicturesComeBackWithoutAnUpload) {
    SoftwareOutput out(1024, 768);
    show(Levelscreen::createScene());
    frames(2);
    out.draw(engine);
    // A dish's view in between frees everything of the dish list but the
    // pictures it keeps.
    show(VadaPav_View_1::createScene());
    frames(2);
    out.draw(engine);
    EXPECT_TRUE(engine.textures().contains("bg11.png"));
    const std::uint64_t before = out.renderer->uploadCount();
    show(Levelscreen::createScene());
    frames(2);
    out.draw(engine);
    EXPECT_EQ(out.renderer->uploadCount(), before);
    // A view's pictures and the title's go with them.
    show(Mainscreen::createScene());
    frames(2);
    EXPECT_FALSE(engine.textures().contains("Common_Table.png"));
    show(VadaPav_View_1::createScene());
    frames(2);
    EXPECT_FALSE(engine.textures().contains("bg1.png"));
}

// A copy of a canvas that covers the whole screen, as the canvases did.
std::unique_ptr<RenderTarget> onTheWholeScreen(const RenderTarget& rt) {
    auto whole = RenderTarget::create(1024, 768);
    whole->setPosition(512, 384);
    whole->setScale(rt.getScaleX(), rt.getScaleY());
    whole->beginWithClear({0, 0, 0, 0});
    whole->end();
    std::uint8_t* to = whole->texture()->mutablePixels();
    const std::uint8_t* from = rt.texture()->pixels();
    for (int y = 0; y < rt.heightPx(); ++y) {
        for (int x = 0; x < rt.widthPx(); ++x) {
            const Vec2 p = rt.pointOfPixel(x, y);
            const auto i =
                static_cast<std::size_t>(767 - static_cast<int>(p.y)) * 1024 + static_cast<std::size_t>(p.x);
            std::memcpy(to + i * 4, from + (static_cast<std::size_t>(y) * rt.widthPx() + x) * 4, 4);
        }
    }
    whole->texture()->markDirty({0, 0, 1024, 768});
    return whole;
}

TEST_F(Drawing, TheBiteCanvasCoversTheDishsBoxAndBitesStillEraseAtTheTouch) {
    show(VadaPav_View_4::createScene());
    frames(90);  // served, presented and at rest on its plate
    auto* view = layer<VadaPav_View_4>();
    BiteCanvas& bites = view->biteCanvas();
    ASSERT_TRUE(bites.isDishInCanvas());
    RenderTarget* canvas = bites.canvas();
    // Over the dish's box, a small part of the screen, and every pixel of
    // the dish in it.
    const Rect area = canvas->area();
    EXPECT_LT(area.size.width * area.size.height, 1024 * 768 / 8);
    EXPECT_EQ(bites.inside()->area().origin, area.origin);
    const Rect dish = bites.show()->dishBox();
    EXPECT_TRUE(area.containsPoint(dish.origin) && area.containsPoint({dish.maxX(), dish.maxY()}));
    // The canvases alone on the screen, and in their place copies the size
    // of the screen: the same frame.
    SoftwareOutput out(1024, 768);
    auto drawn = [&](bool onWholeScreen) {
        std::vector<Node*> hidden;
        for (const auto& child : view->getChildren()) {
            if (child->isVisible() && dynamic_cast<RenderTarget*>(child.get()) == nullptr) {
                child->setVisible(false);
                hidden.push_back(child.get());
            }
        }
        std::vector<RenderTarget*> copies;
        if (onWholeScreen) {
            for (RenderTarget* rt : {bites.inside(), canvas}) {
                copies.push_back(view->addChild(onTheWholeScreen(*rt), rt->getLocalZOrder()));
                rt->setVisible(false);
            }
        }
        ImageData frame = out.draw(engine);
        for (RenderTarget* rt : copies) {
            rt->removeFromParent();
        }
        for (Node* n : hidden) {
            n->setVisible(true);
        }
        bites.inside()->setVisible(true);
        canvas->setVisible(true);
        return frame;
    };
    EXPECT_TRUE(drawn(false).rgba == drawn(true).rgba);
    // A bite erases at the touch.
    const Vec2 touch{513, 314};
    ASSERT_GT(canvas->pixelAt(touch).a, 0);
    tap(touch);
    frames(3);
    EXPECT_EQ(canvas->pixelAt(touch).a, 0);
    frames(40);  // back at rest
    EXPECT_TRUE(drawn(false).rgba == drawn(true).rgba);
}

}  // namespace
