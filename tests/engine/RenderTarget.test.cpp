// Render-target pixels after draws and erases.
#include "engine/RenderTarget.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Draws sprites into an off-screen canvas between a begin call and end, then reads the stored
// pixels back to check placement and blending. SetUp starts the scene that owns the canvas and
// sprites, and writes the two pictures the tests load by name. Design y counts upwards and pixel
// rows count downwards, so on an 80-high canvas design row y is pixel row 79 - y.
struct RenderTargetTest : ::testing::Test, EngineFixture {
    Scene* scene = nullptr;
    void SetUp() override {
        scene = runScene();
        testing_support::writeRawImage(asset("dish.raw"), 40, 20, {250, 200, 20, 255});
        testing_support::writeRawImage(asset("stamp.raw"), 10, 10, {0, 0, 0, 255});
    }
};

TEST_F(RenderTargetTest, DrawPlacesDesignPointsOnPixelsWithYFlipped) {
    auto* rt = scene->addChild(RenderTarget::create(100, 80));
    auto* dish = scene->addChild(Sprite::create("dish.raw"));
    dish->setPosition(30, 20);  // covers x 10..50, y 10..30 (design, y up)
    rt->beginWithClear({0, 0, 255, 64});
    rt->drawNode(*dish);
    rt->end();
    // Design row 10 is pixel row 69, and the top covered row, 29, is pixel row 50. The right and
    // upper edges are exclusive: x 50 and design row 30 already show the clear colour.
    EXPECT_EQ(rt->pixel(10, 80 - 1 - 10).r, 250);  // bottom-left corner of the dish
    EXPECT_EQ(rt->pixel(49, 80 - 30).a, 255);      // top-right corner
    EXPECT_EQ(rt->pixel(50, 60).b, 255);           // just right of it: the clear colour
    EXPECT_EQ(rt->pixel(50, 60).a, 64);
    EXPECT_EQ(rt->pixel(30, 80 - 31).a, 64);  // just above it
    EXPECT_GT(rt->texture()->version(), 0u);
}

TEST_F(RenderTargetTest, AnEraseStampClearsAlphaUnderItAndNothingElse) {
    auto* rt = scene->addChild(RenderTarget::create(100, 80));
    auto* dish = scene->addChild(Sprite::create("dish.raw"));
    dish->setPosition(30, 20);
    dish->setScale(2.5f, 4.0f);  // covers the whole canvas
    rt->beginWithClear({0, 0, 0, 0});
    rt->drawNode(*dish);
    rt->end();
    const std::vector<std::uint8_t> before(rt->texture()->pixels(), rt->texture()->pixels() + 100 * 80 * 4);

    auto* stamp = scene->addChild(Sprite::create("stamp.raw"));
    stamp->setBlendFunc(BlendFunc::erase());
    stamp->setScale(0.5f);  // a 5 x 5 stamp centred on (60, 40)
    stamp->setPosition(60, 40);
    // Begin without a clear keeps the first pass; clearing here would wipe the dish and show up in
    // the changed count.
    rt->begin();
    rt->drawNode(*stamp);
    rt->end();
    int cleared = 0, changed = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            const std::uint8_t* p = rt->texture()->pixels() + (y * 100 + x) * 4;
            const std::uint8_t* b = before.data() + (y * 100 + x) * 4;
            // The stamp spans 57.5 to 62.5 across, so columns 57 to 61 have their centres in it,
            // the lower edge included and the upper not. Rows 37 to 41 follow the same way, giving
            // 25 pixels.
            const bool under = x >= 57 && x < 62 && (79 - y) >= 37 && (79 - y) < 42;
            if (under) {
                cleared += p[3] == 0;
                EXPECT_EQ(p[0], b[0]);  // erase changes alpha only
            } else {
                changed += std::memcmp(p, b, 4) != 0;
            }
        }
    }
    EXPECT_EQ(cleared, 25);
    EXPECT_EQ(changed, 0);
}

// A picture drawn scaled or turned is sampled between its pixels, so an edge
// inside it is smooth, not a stair of whole pixels; drawn as it is, it is
// copied exactly.
TEST_F(RenderTargetTest, AScaledPictureIsDrawnWithSmoothEdges) {
    ImageData img;  // 4 x 4: the left half opaque red, the right half clear
    img.width = img.height = 4;
    img.rgba.assign(4 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * 4 + x) * 4)];
            p[0] = 255;
            p[3] = 255;
        }
    }
    auto* rt = scene->addChild(RenderTarget::create(100, 80));
    auto* pic = scene->addChild(Sprite::createWithTexture(std::make_shared<Texture>(std::move(img), "half")));
    pic->setPosition(50, 40);
    auto partials = [&] {
        rt->beginWithClear({0, 0, 0, 0});
        rt->drawNode(*pic);
        rt->end();
        int partial = 0;
        for (int x = 0; x < 100; ++x) {
            const Color4B c = rt->pixel(x, 39);
            partial += c.a > 0 && c.a < 255;
            EXPECT_TRUE(c.a == 0 || c.r == 255) << x;  // no dark fringe
        }
        return partial;
    };
    EXPECT_EQ(partials(), 0);
    pic->setScale(10);
    EXPECT_GT(partials(), 4);
}

// A target over part of the world holds there exactly what one over all of
// it holds (a turned, scaled picture: filtered, sampled at pixel middles),
// is placed over its area, and reads and erases by design points.
TEST_F(RenderTargetTest, ATargetOverAnAreaHoldsWhatAWholeOneHoldsThere) {
    auto* whole = scene->addChild(RenderTarget::create(100, 80));
    auto* part = scene->addChild(RenderTarget::create(1, 1));
    part->cover(Rect(20.4f, 9.6f, 40.2f, 30));  // rounded out: x 20..61, y 9..40
    EXPECT_EQ(part->area().origin, Vec2(20, 9));
    EXPECT_EQ(part->widthPx(), 41);
    EXPECT_EQ(part->heightPx(), 31);
    EXPECT_EQ(part->getBoundingBox().origin, Vec2(20, 9));
    ImageData img;  // 40 x 20 of colours that change from pixel to pixel
    img.width = 40;
    img.height = 20;
    for (int i = 0; i < 40 * 20; ++i) {
        const int x = i % 40, y = i / 40;
        img.rgba.insert(img.rgba.end(),
                        {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 53),
                         static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(120 + x + y * 3)});
    }
    auto* dish =
        scene->addChild(Sprite::createWithTexture(std::make_shared<Texture>(std::move(img), "dish")));
    int drawn = 0;
    for (int k = 0; k < 24; ++k) {
        dish->setPosition(38.3f + 0.37f * static_cast<float>(k), 23.7f + 0.23f * static_cast<float>(k));
        dish->setScale(0.93f - 0.011f * static_cast<float>(k));
        dish->setRotation(7.0f * static_cast<float>(k));
        for (RenderTarget* rt : {whole, part}) {
            rt->beginWithClear({0, 0, 0, 0});
            rt->drawNode(*dish);
            rt->end();
        }
        for (int y = 0; y < part->heightPx(); ++y) {
            for (int x = 0; x < part->widthPx(); ++x) {
                const Vec2 p = part->pointOfPixel(x, y);
                const Color4B a = part->pixel(x, y), b = whole->pixelAt(p);
                ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
                    << k << ": " << x << "," << y;
                EXPECT_EQ(part->pixelAt(p).a, a.a);
                drawn += a.a > 0;
            }
        }
    }
    EXPECT_GT(drawn, 24 * 400);
    EXPECT_EQ(part->pixelAt({10, 10}).a, 0);  // off its area
    const IntRect px = part->pixelsOver(Rect(0, 0, 30.5f, 20));
    EXPECT_EQ(px.x, 0);
    EXPECT_EQ(px.w, 11);         // x 20..31
    EXPECT_EQ(px.y + px.h, 31);  // down to its bottom row
    EXPECT_EQ(px.h, 11);         // y 9..20
    EXPECT_EQ(part->areaOf(px).origin, Vec2(20, 9));
    // An erase at a design point takes the same pixels out of both.
    auto* stamp = scene->addChild(Sprite::create("stamp.raw"));
    stamp->setBlendFunc(BlendFunc::erase());
    stamp->setPosition(33, 20);
    for (RenderTarget* rt : {whole, part}) {
        rt->begin();
        rt->drawNode(*stamp);
        rt->end();
    }
    EXPECT_EQ(part->pixelAt({33, 20}).a, 0);
    EXPECT_EQ(part->pixelAt({40, 30}).a, whole->pixelAt({40, 30}).a);
    EXPECT_GT(part->pixelAt({40, 30}).a, 0);
}

TEST_F(RenderTargetTest, HalfTransparentStampErasesInProportion) {
    testing_support::writeRawImage(asset("soft.raw"), 4, 4, {0, 0, 0, 128});
    auto* rt = scene->addChild(RenderTarget::create(8, 8));
    auto* stamp = scene->addChild(Sprite::create("soft.raw"));
    stamp->setBlendFunc(BlendFunc::erase());
    stamp->setPosition(4, 4);
    rt->beginWithClear({255, 255, 255, 200});
    rt->drawNode(*stamp);
    rt->end();
    // 200 * 127 / 255 is 99 in integer division.
    EXPECT_EQ(rt->pixel(4, 4).a, 200 * (255 - 128) / 255);
    EXPECT_EQ(rt->pixel(0, 0).a, 200);
}

// A flourish moves what is drawn, never the rest transform hit tests use; it
// is no running action, survives stopAllActions and ends exactly at rest.
TEST_F(RenderTargetTest, AFlourishIsDrawnOverTheRestTransformAndEndsAtRest) {
    auto* rt = scene->addChild(RenderTarget::create(100, 80));
    auto* dish = scene->addChild(Sprite::create("dish.raw"));
    dish->setPosition(30, 20);
    const Rect rest = dish->getBoundingBox();
    dish->setFlourish(
        [](float t) {
            Pose p;
            p.offset = {40, 0};
            p.scaleY = 1 + t;
            return p;
        },
        0.5f);
    dish->stopAllActions();
    EXPECT_EQ(dish->numberOfRunningActions(), 0);
    frames(1);
    EXPECT_TRUE(dish->hasFlourish());
    EXPECT_EQ(dish->getBoundingBox().origin, rest.origin);
    EXPECT_EQ(dish->getBoundingBox().size, rest.size);
    EXPECT_EQ(dish->getPosition(), Vec2(30, 20));
    auto drawn = [&](int x, int y) {
        rt->beginWithClear({0, 0, 0, 0});
        rt->drawNode(*dish);
        rt->end();
        return rt->pixel(x, 80 - 1 - y).a;
    };
    EXPECT_EQ(drawn(20, 20), 0);    // the rest place is empty
    EXPECT_EQ(drawn(70, 20), 255);  // drawn 40 to the right
    frames(30);
    EXPECT_FALSE(dish->hasFlourish());
    EXPECT_TRUE(dish->pose().isRest());
    EXPECT_EQ(drawn(20, 20), 255);
    EXPECT_EQ(drawn(70, 20), 0);
}

}  // namespace
