// How frames of the real game are drawn: at the design size and scaled once
// to a larger window on the software renderer, with the same picture as
// drawing every sprite scaled; opaque pictures copied without blending, with
// the same pixels as blending them; the bite canvas drawn over the dish's
// box only; the dish list's pictures kept uploaded across scenes.
#include "recipes/vadapav/VadaPav_View_1.h"
#include "recipes/vadapav/VadaPav_View_4.h"
#include "screens/Levelscreen.h"
#include "screens/Mainscreen.h"

#include "backends/sdlrender/SdlRenderer.h"
#include "engine/RenderTarget.h"
#include "support/GameFixture.h"

#include <SDL.h>

#include <cstdlib>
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

TEST_F(Drawing, TheBiteCanvasIsDrawnOverTheDishsBoxOnlyAndBitesStillEraseAtTheTouch) {
    show(VadaPav_View_4::createScene());
    frames(90);  // served, presented and at rest on its plate
    BiteCanvas& bites = layer<VadaPav_View_4>()->biteCanvas();
    ASSERT_TRUE(bites.isDishInCanvas());
    const RenderTarget* canvas = bites.canvas();
    const IntRect box = canvas->texture()->coverage().box;
    // Every pixel of the dish lies in the box, a small part of the screen.
    const std::uint8_t* p = canvas->texture()->pixels();
    int outside = 0, inside = 0;
    for (int y = 0; y < canvas->heightPx(); ++y) {
        for (int x = 0; x < canvas->widthPx(); ++x) {
            if (p[(static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x)) * 4 + 3] != 0) {
                const bool in = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                (in ? inside : outside) += 1;
            }
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);
    EXPECT_LT(box.w * box.h, 1024 * 768 / 4);
    // The canvases alone, drawn over their boxes and whole.
    SoftwareOutput boxed(1024, 768), whole(1024, 768);
    whole.renderer->setDrawOnlyBoxes(false);
    Layer* view = layer<VadaPav_View_4>();
    auto drawBoth = [&] {
        std::vector<Node*> hidden;
        for (const auto& child : view->getChildren()) {
            if (child->isVisible() && dynamic_cast<RenderTarget*>(child.get()) == nullptr) {
                child->setVisible(false);
                hidden.push_back(child.get());
            }
        }
        std::pair<ImageData, ImageData> both{boxed.draw(engine), whole.draw(engine)};
        for (Node* n : hidden) {
            n->setVisible(true);
        }
        return both;
    };
    auto sameFrames = [&] {
        const auto both = drawBoth();
        return both.first.rgba == both.second.rgba;
    };
    EXPECT_TRUE(sameFrames());
    EXPECT_LT(boxed.renderer->pixelsCovered(), whole.renderer->pixelsCovered() - 1024 * 768);
    // A bite erases at the touch, and the frame still shows it as before.
    const Vec2 dish{513, 314};
    const int px = 513, py = 767 - 314;
    ASSERT_GT(canvas->pixel(px, py).a, 0);
    tap(dish);
    frames(3);
    EXPECT_EQ(canvas->pixel(px, py).a, 0);
    {
        // While the dish squashes (scaled), only the filtering at the box's
        // transparent edge may differ.
        const auto both = drawBoth();
        const Difference d = compare(both.first, both.second);
        EXPECT_LT(d.mean, 0.05);
        EXPECT_LT(d.farOff, 0.0005);
    }
    frames(40);  // back at rest
    EXPECT_TRUE(sameFrames());
}

}  // namespace
