// Frames drawn by the headless platform (scene graph, SdlRenderer, SDL's
// software renderer), read back from memory and from saved PNG files.
#include "backends/headless/HeadlessPlatform.h"
#include "Pictures.h"
#include "backends/sdlrender/SdlImage.h"
#include "backends/sdlrender/SdlRenderer.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/RenderTarget.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace engine;
using backends::HeadlessPlatform;
using testpics::atDesign;
using testpics::Rgb;

namespace {

// Builds small scenes of plain coloured pictures, renders them through the headless platform and
// checks the colour at chosen design points. The fixture keeps one running scene with a layer; a
// test adds sprites to it, changes them, asks the platform for a frame and reads the returned
// image. Design space is 1024 x 768 with y pointing up, and a sprite stands at its centre. The
// last tests leave the fixture aside: one draws straight through the SDL renderer, the others
// check the platform's files, sounds, links and clock.
struct HeadlessFrame : ::testing::Test {
    // Declared before the engine because members are built in this order and destroyed in reverse:
    // the engine is constructed over a platform that exists and is gone before it.
    HeadlessPlatform platform;
    Engine engine{platform};
    // Not owned: the layer belongs to the scene, which SetUp hands over to the engine.
    Layer* layer = nullptr;

    void SetUp() override {
        auto scene = Scene::create("Test");
        layer = scene->addChild(std::make_unique<Layer>());
        engine.scenes().runWithScene(std::move(scene));
        HeadlessPlatform::stepFrames(engine, 1);
    }

    // The layer takes ownership of the sprite, so the returned pointer is good only while the
    // sprite stays in the tree. The texture's reference is moved on, leaving the test none of its
    // own.
    Sprite* add(std::shared_ptr<Texture> texture, Vec2 at) {
        Sprite* s = layer->addChild(Sprite::createWithTexture(std::move(texture)));
        s->setPosition(at);
        return s;
    }

    // A cast to a reference throws when the platform's renderer is of another type, so the test
    // fails there rather than going on with a null pointer.
    backends::SdlRenderer& sdlRenderer() { return dynamic_cast<backends::SdlRenderer&>(platform.renderer()); }
};

TEST_F(HeadlessFrame, SavedPngShowsASpriteWhereItStands) {
    add(testpics::picture(40, 40, testpics::kRed), {200, 300});
    add(testpics::picture(40, 40, testpics::kBlue), {800, 600});

    const std::string png = platform.dataDir() + "/frame.png";
    ASSERT_TRUE(platform.saveFrame(engine, png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1024);
    EXPECT_EQ(loaded->h, 768);
    const ImageData shot = backends::imageFromSurface(loaded);
    SDL_FreeSurface(loaded);

    EXPECT_EQ(atDesign(shot, 200, 300), (Rgb{255, 0, 0}));
    EXPECT_EQ(atDesign(shot, 219, 319), (Rgb{255, 0, 0}));  // still inside the 40 x 40 square
    // The square reaches 20 from its centre (200, 300), so it covers 180..220 by 280..320; 222 and
    // 322 lie just beyond its right and top edges.
    EXPECT_EQ(atDesign(shot, 222, 300), (Rgb{0, 0, 0}));
    EXPECT_EQ(atDesign(shot, 200, 322), (Rgb{0, 0, 0}));
    EXPECT_EQ(atDesign(shot, 800, 600), (Rgb{0, 0, 255}));
    EXPECT_EQ(atDesign(shot, 5, 5), (Rgb{0, 0, 0}));

    // What was saved is what frame() returns.
    const ImageData mem = platform.frame(engine);
    EXPECT_EQ(mem.width, 1024);
    EXPECT_EQ(mem.height, 768);
    // Compares every byte, alpha included, so the trip through the PNG file must lose nothing.
    EXPECT_EQ(mem.rgba, shot.rgba);
}

// A picture red on the left half and blue on the right, at (512, 384).
TEST_F(HeadlessFrame, MirroringFlipsThePictureInsideItsBox) {
    struct Case {
        const char* name;
        float scaleX;
        bool flipped;
        Rgb left;
    };
    // A negative x scale and the flip flag each mirror the picture once, so both together show it
    // unmirrored. The last column is the colour expected left of the centre; the other half must
    // then show the other colour.
    const Case cases[] = {
        {"plain", 1, false, {255, 0, 0}},
        {"negative x scale", -1, false, {0, 0, 255}},
        {"flipped", 1, true, {0, 0, 255}},
        {"flipped and mirrored cancel", -1, true, {255, 0, 0}},
        {"mirrored at double size", -2, false, {0, 0, 255}},
    };
    // One sprite serves all cases. Each case sets both scale and flip, so nothing carries over
    // from the case before.
    Sprite* s = add(testpics::picture(60, 30, testpics::kRed, testpics::kBlue, 'x'), {512, 384});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->setScaleX(c.scaleX);
        s->setFlippedX(c.flipped);
        const ImageData img = platform.frame(engine);
        // The picture reaches 30 either side of its centre at scale 1, so 25 probes well inside
        // each half. At scale -2 the reach is 50 of 60.
        const int reach = static_cast<int>(std::abs(c.scaleX) * 25);
        const Rgb right = c.left == Rgb{255, 0, 0} ? Rgb{0, 0, 255} : Rgb{255, 0, 0};
        EXPECT_EQ(atDesign(img, 512 - reach, 384), c.left);
        EXPECT_EQ(atDesign(img, 512 + reach, 384), right);
        // Mirroring must not move the picture out of its box. At scale 1 this probes 35 from the
        // centre, past the edge at 30; at scale -2 it probes 70, past the edge at 60.
        EXPECT_EQ(atDesign(img, 512 + reach + 10 * static_cast<int>(std::abs(c.scaleX)), 384),
                  (Rgb{0, 0, 0}));
    }
}

// A scaled picture is filtered as in the window: the seam between its red and
// blue halves, blown up four times, shows blended colours, not a hard step.
TEST_F(HeadlessFrame, ScaledPicturesAreSmoothedAsInTheWindow) {
    Sprite* s = add(testpics::picture(60, 30, testpics::kRed, testpics::kBlue, 'x'), {512, 384});
    s->setScale(4);
    const ImageData img = platform.frame(engine);
    int blended = 0;
    for (int x = 500; x <= 524; ++x) {
        const Rgb c = atDesign(img, x, 384);
        // Pure red and pure blue both fail this test, so a hard step would count none. At scale 4
        // one source pixel covers 4 design units, which leaves several mixed columns around the
        // seam at x = 512.
        blended += (c.r > 20 && c.b > 20) ? 1 : 0;
    }
    EXPECT_GE(blended, 2);
}

// A 60 x 20 picture red on top and green below, turned clockwise.
TEST_F(HeadlessFrame, RotationIsClockwiseAboutTheCentre) {
    struct Case {
        float degrees;
        Vec2 redAt;    // offset from the centre where the top half lands
        Vec2 greenAt;  // and the bottom half
        Vec2 emptyAt;  // outside the turned picture
    };
    // Offsets have y pointing up. Unturned, the picture reaches 30 sideways and 10 up and down, so
    // red is found at +5, green at -5 and nothing at +15. After a quarter turn the reaches swap,
    // and the empty point above has to move out to 35.
    const Case cases[] = {
        {0, {0, 5}, {0, -5}, {0, 15}},
        {90, {5, 0}, {-5, 0}, {0, 35}},  // top turns to the right; now 20 wide, 60 tall
        {180, {0, -5}, {0, 5}, {0, 15}},
        {-90, {-5, 0}, {5, 0}, {35, 0}},
    };
    Sprite* s = add(testpics::picture(60, 20, testpics::kRed, testpics::kGreen, 'y'), {300, 400});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        s->setRotation(c.degrees);
        const ImageData img = platform.frame(engine);
        EXPECT_EQ(atDesign(img, 300 + c.redAt.x, 400 + c.redAt.y), (Rgb{255, 0, 0}));
        EXPECT_EQ(atDesign(img, 300 + c.greenAt.x, 400 + c.greenAt.y), (Rgb{0, 255, 0}));
        EXPECT_EQ(atDesign(img, 300 + c.emptyAt.x, 400 + c.emptyAt.y), (Rgb{0, 0, 0}));
    }
    // A child of a turned parent turns about the parent's anchor.
    s->setRotation(90);
    Sprite* child = s->addChild(Sprite::createWithTexture(testpics::picture(10, 10, testpics::kBlue)));
    child->setPosition(55, 10);  // the right end of the picture, in its own pixels
    const ImageData img = platform.frame(engine);
    // The parent is 60 x 20, so its centre is (30, 10) in its own pixels and the child sits 25 to
    // the right of it. A clockwise quarter turn carries that offset to 25 below, design point
    // (300, 375).
    EXPECT_EQ(atDesign(img, 300, 400 - 25), (Rgb{0, 0, 255}));
}

TEST_F(HeadlessFrame, OpacityColourAndAdditiveBlendModulate) {
    Sprite* half = add(testpics::picture(20, 20, testpics::kWhite), {100, 100});
    half->setOpacity(128);
    Sprite* tinted = add(testpics::picture(20, 20, testpics::kWhite), {200, 100});
    tinted->setColor({255, 128, 0});
    // Straight alpha: a half-transparent picture blends with its own alpha.
    add(testpics::picture(20, 20, {0, 0, 255, 128}), {300, 100});
    // Two opaque greys on the same spot: adding gives 100 + 100 = 200, while ordinary blending
    // would leave the upper one's 100.
    Sprite* glowA = add(testpics::picture(20, 20, {100, 100, 100, 255}), {400, 100});
    Sprite* glowB = add(testpics::picture(20, 20, {100, 100, 100, 255}), {400, 100});
    glowA->setBlendFunc(BlendFunc::additive());
    glowB->setBlendFunc(BlendFunc::additive());

    const ImageData img = platform.frame(engine);
    const Rgb h = atDesign(img, 100, 100);
    // White at opacity 128 over the black background gives about 128; the margin of 2 allows for
    // rounding in the blend.
    EXPECT_NEAR(h.r, 128, 2);
    EXPECT_EQ(atDesign(img, 200, 100), (Rgb{255, 128, 0}));
    EXPECT_NEAR(atDesign(img, 300, 100).b, 128, 2);
    EXPECT_NEAR(atDesign(img, 400, 100).r, 200, 2);
}

TEST_F(HeadlessFrame, FadeVeilDarkensTheOldSceneThenLightensTheNew) {
    add(testpics::picture(1024, 768, testpics::kWhite), {512, 384});
    auto next = Scene::create("Next");
    Layer* nextLayer = next->addChild(std::make_unique<Layer>());
    Sprite* green =
        nextLayer->addChild(Sprite::createWithTexture(testpics::picture(1024, 768, testpics::kGreen)));
    green->setPosition(512, 384);
    engine.scenes().replaceSceneWithFade(1.0f, std::move(next));

    // The veil is black at 2p of full strength over the first half, then
    // fades out over the second.
    auto expectShown = [&](int oldWhite, int newGreen) {
        // Progress is read back from the engine instead of being computed from the step count, so
        // the expected brightness fits the exact moment drawn. At p = 0.25 the veil is 0.5 and a
        // full channel shows about 127.
        const double p = engine.scenes().fadeProgress();
        const double veil = p < 0.5 ? p * 2 : (1 - p) * 2;
        const Rgb c = atDesign(platform.frame(engine), 512, 384);
        const double left = 255 * (1 - veil);
        EXPECT_NEAR(c.r, oldWhite * left / 255, 3) << "at fade progress " << p;
        // The old white picture also feeds the green channel, hence the sum. Red alone tells the
        // scenes apart, since the new picture has none.
        EXPECT_NEAR(c.g, (oldWhite + newGreen) * left / 255, 3) << "at fade progress " << p;
    };
    EXPECT_EQ(atDesign(platform.frame(engine), 512, 384), (Rgb{255, 255, 255}));
    HeadlessPlatform::stepFrames(engine, 15);
    ASSERT_TRUE(engine.scenes().isFading());
    expectShown(255, 0);
    // 28 of the fade's 60 steps have now passed: close to the middle and almost black, but still
    // the old scene.
    HeadlessPlatform::stepFrames(engine, 13);
    expectShown(255, 0);
    HeadlessPlatform::stepFrames(engine, 17);
    ASSERT_GT(engine.scenes().fadeProgress(), 0.5);
    expectShown(0, 255);
    // 65 steps in all, beyond the one second fade, so the veil must be gone completely.
    HeadlessPlatform::stepFrames(engine, 20);
    EXPECT_FALSE(engine.scenes().isFading());
    EXPECT_EQ(atDesign(platform.frame(engine), 512, 384), (Rgb{0, 255, 0}));
}

TEST_F(HeadlessFrame, ChangedRenderTargetIsUploadedAgain) {
    RenderTarget* canvas = layer->addChild(RenderTarget::create(64, 64));
    canvas->setPosition(600, 200);
    canvas->beginWithClear(testpics::kRed);
    canvas->end();
    EXPECT_EQ(atDesign(platform.frame(engine), 600, 200), (Rgb{255, 0, 0}));

    // Change only the left half: the right half keeps what was uploaded.
    auto stamp = Sprite::createWithTexture(testpics::picture(32, 64, testpics::kGreen));
    stamp->setPosition(16, 32);
    // Begins without clearing, so the red from the first pass stays wherever the stamp does not
    // draw. The stamp, 32 wide and centred at x = 16, covers exactly the left half.
    canvas->begin();
    canvas->drawNode(*stamp);
    canvas->end();
    const ImageData img = platform.frame(engine);
    EXPECT_EQ(atDesign(img, 600 - 16, 200), (Rgb{0, 255, 0}));
    EXPECT_EQ(atDesign(img, 600 + 16, 200), (Rgb{255, 0, 0}));

    // A second change after a second upload: the refresh has to work repeatedly, not just once.
    canvas->beginWithClear(testpics::kBlue);
    canvas->end();
    EXPECT_EQ(atDesign(platform.frame(engine), 600 - 16, 200), (Rgb{0, 0, 255}));
}

TEST_F(HeadlessFrame, UploadsAreFreedOnceTheirPictureIsGone) {
    Sprite* a = add(testpics::picture(8, 8, testpics::kRed), {50, 50});
    add(testpics::picture(8, 8, testpics::kBlue), {70, 50});
    platform.frame(engine);
    EXPECT_EQ(sdlRenderer().cachedTextureCount(), 2u);
    a->removeFromParent();
    // The removed sprite held the test's last reference to its picture. The count is taken after
    // another frame has been drawn.
    platform.frame(engine);
    EXPECT_EQ(sdlRenderer().cachedTextureCount(), 1u);
}

// SdlRenderer over an output that is not 1024 x 768: design space stretches
// on each axis independently, rotated quads included.
TEST(SdlRenderer, StretchesDesignSpaceOverTheOutput) {
    // Twice the design width and half its height, so x is scaled by 2 and y by 0.5 and a mix-up of
    // the axes shows.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2048, 384, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner scope ends this wrapper before the SDL renderer it draws with is destroyed
        // below.
        backends::SdlRenderer renderer(sdl);
        auto texture = testpics::picture(40, 40, testpics::kRed, testpics::kGreen, 'y');
        DrawQuad q;
        q.texture = texture.get();
        // The transform takes picture point (x, y) to design (y + 180, 220 - x). The centre (20,
        // 20) lands on (200, 200), and the red upper half, with y above 20, lands to the right.
        q.source = {0, 0, 40, 40};
        // Centred on design (200, 200), turned 90 degrees clockwise.
        q.transform = Affine{0, -1, 1, 0, 180, 220};
        renderer.beginFrame();
        renderer.drawQuad(q);
        renderer.fillRect(Rect(0, 0, 100, 100), {0, 0, 255, 255});
        renderer.endFrame();

        const ImageData img = backends::imageFromSurface(surface);
        // Design (200, 200) is pixel (400, 384 - 100); the quad is 80 x 20 pixels.
        EXPECT_EQ(testpics::at(img, 400 + 30, 284), (Rgb{255, 0, 0}));
        EXPECT_EQ(testpics::at(img, 400 - 30, 284), (Rgb{0, 255, 0}));
        EXPECT_EQ(testpics::at(img, 400 + 45, 284), (Rgb{0, 0, 0}));
        // The quad reaches 40 pixels sideways and 10 up and down, so 8 is inside and 12 outside.
        // Stretching before turning would make it 20 x 80 instead.
        EXPECT_EQ(testpics::at(img, 400 + 20, 284 - 8), (Rgb{255, 0, 0}));
        EXPECT_EQ(testpics::at(img, 400 + 20, 284 - 12), (Rgb{0, 0, 0}));
        // The design rectangle (0, 0)..(100, 100) covers pixels x < 200, y >= 334.
        EXPECT_EQ(testpics::at(img, 190, 380), (Rgb{0, 0, 255}));
        EXPECT_EQ(testpics::at(img, 210, 380), (Rgb{0, 0, 0}));
        EXPECT_EQ(testpics::at(img, 190, 330), (Rgb{0, 0, 0}));
    }
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST(HeadlessServices, DataFolderSoundsAndUrls) {
    std::string made;
    {
        HeadlessPlatform platform;
        made = platform.dataDir();
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(std::filesystem::is_directory(made));
        EXPECT_EQ(platform.dataDir(), made);

        const std::string sound = made + "/tap.wav";
        std::ofstream(sound) << "RIFF";
        EXPECT_TRUE(platform.loadEffect(sound, {'R', 'I', 'F', 'F'}));
        const int first = platform.playEffect(sound, false);
        // Sound ids grow from one call to the next, looped or not.
        EXPECT_GT(platform.playEffect(sound, true), first);

        EXPECT_TRUE(platform.openUrl("https://example.org/a b"));
        ASSERT_EQ(platform.openedUrls().size(), 1u);
        EXPECT_EQ(platform.openedUrls()[0], "https://example.org/a b");
    }
    // The folder the platform made for itself goes with it, including the file written into it.
    EXPECT_FALSE(std::filesystem::exists(made));

    // A folder given to it is used and kept.
    const std::string given = made + "-given";
    {
        HeadlessPlatform platform;
        platform.setDataDir(given);
        EXPECT_EQ(platform.dataDir(), given);
        EXPECT_TRUE(std::filesystem::is_directory(given));
    }
    EXPECT_TRUE(std::filesystem::is_directory(given));
    std::filesystem::remove_all(given);
}

TEST(HeadlessServices, StepFramesAdvancesWholeSixtiethsOfASecond) {
    HeadlessPlatform platform;
    Engine engine(platform);
    engine.scenes().runWithScene(Scene::create("Empty"));
    HeadlessPlatform::stepFrames(engine, 90);
    EXPECT_EQ(engine.frame(), 90u);
    // 90 steps of 1/60 s make 1.5 s; the tiny margin allows for rounding in the sum.
    EXPECT_NEAR(engine.time(), 1.5, 1e-9);
}

}  // namespace
