// Decoding pictures with SDL2_image, through both platforms and the engine's
// texture cache.
#include "Pictures.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/sdl2/Sdl2Platform.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/PngBytes.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <type_traits>

using namespace engine;

namespace {

// A 3 x 2 PNG with straight alpha, written with SDL2_image.
const std::uint8_t kPixels[2][3][4] = {
    {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}},
    {{10, 20, 30, 40}, {255, 255, 255, 255}, {1, 2, 3, 254}},
};

// Draws kPixels into a surface, saves it as a PNG at path and returns the file's bytes, so a test
// can use either the file or the bytes. Failures are reported with EXPECT because ASSERT cannot be
// used in a function that returns a value.
std::vector<std::uint8_t> makePng(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 2; ++y) {
        // Copied row by row because a surface's pitch may be larger than the 12 bytes of a row.
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, kPixels[y], sizeof kPixels[y]);
    }
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(readFileBytes(path, bytes));
    return bytes;
}

// The same pixels as a lossless WebP (the browser's copies of the pictures).
const std::uint8_t kWebp[] = {0x52, 0x49, 0x46, 0x46, 0x36, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56,
                              0x50, 0x38, 0x4C, 0x29, 0x00, 0x00, 0x00, 0x2F, 0x02, 0x40, 0x00, 0x10, 0x85,
                              0x80, 0x84, 0x90, 0x0D, 0xFE, 0x5F, 0x75, 0x43, 0x48, 0x40, 0xF0, 0xFF, 0xAF,
                              0x4A, 0x48, 0x40, 0x50, 0xFD, 0xFF, 0x8B, 0x20, 0xDB, 0x66, 0x38, 0xC3, 0x3C,
                              0xF9, 0x17, 0x4C, 0xEB, 0x60, 0x2A, 0x87, 0xDC, 0x03, 0x00};

// kWebp with its header changed: bytes [at, at + size) set to the given ones.
std::string webpWith(std::size_t at, const std::string& bytes) {
    std::string webp(std::begin(kWebp), std::end(kWebp));
    // Replaces as many bytes as it inserts, so the length and the place of everything after stay
    // the same.
    webp.replace(at, bytes.size(), bytes);
    return webp;
}

// The fixture is a template over the platform, so each typed test runs once per platform in the
// list below. Its members belong to a dependent base class, which is why the tests reach them
// through this->.
template <class P>
struct ImageDecode : ::testing::Test {
    P platform;
    std::string dir;

    void SetUp() override {
        // A folder of its own: tests run as parallel processes.
        std::string tmpl = (std::filesystem::temp_directory_path() / "qchef-decode-XXXXXX").string();
        // mkdtemp writes the generated name over the X's in place, so it needs the string's own
        // writable buffer; the finished path is copied afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        // Tests install sinks that capture their local vectors by reference. Left in place, such a
        // sink would write into a vector that no longer exists.
        setLogSink({});
    }
};

using Platforms = ::testing::Types<backends::HeadlessPlatform, backends::Sdl2Platform>;
TYPED_TEST_SUITE(ImageDecode, Platforms);

TYPED_TEST(ImageDecode, PngGivesStraightAlphaRgbaTopRowFirst) {
    const std::vector<std::uint8_t> bytes = makePng(this->dir + "/small.png");
    ImageData img;
    ASSERT_TRUE(this->platform.decodeImage(bytes, img));
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    ASSERT_EQ(img.rgba.size(), sizeof kPixels);
    // An exact match also rules out premultiplied colours: {10, 20, 30, 40} would shrink to about
    // {2, 3, 5, 40}, and the fully transparent blue pixel would lose its blue.
    EXPECT_EQ(std::memcmp(img.rgba.data(), kPixels, sizeof kPixels), 0);
}

TYPED_TEST(ImageDecode, BrokenBytesDoNotDecode) {
    std::vector<std::uint8_t> png = makePng(this->dir + "/small.png");
    png.resize(png.size() / 2);  // truncated
    // Three kinds of bad input: nothing at all, text with no picture signature, and a real PNG
    // that breaks off halfway.
    const std::vector<std::vector<std::uint8_t>> broken = {
        {}, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, png};
    for (const auto& bytes : broken) {
        ImageData img;
        EXPECT_FALSE(this->platform.decodeImage(bytes, img)) << bytes.size() << " bytes";
    }
}

TYPED_TEST(ImageDecode, BrokenFileGivesAPlaceholderAndOneLogLine) {
    // The text starts with the real PNG signature, so looking at the first bytes alone would
    // accept it; what follows is no PNG chunk.
    std::ofstream(this->dir + "/broken.png") << "\x89PNG\r\n\x1a\n but nothing more";
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });

    Engine engine(this->platform);
    engine.setAssetRoot(this->dir);
    const std::shared_ptr<Texture> t = engine.textures().get("broken.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->width(), TextureCache::kPlaceholderSize);
    EXPECT_EQ(engine.textures().get("broken.png"), t);  // cached: no second line
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.png"), std::string::npos);

    // Written only after the engine has started and one picture has failed: the earlier failure
    // must not affect other files, and a good picture adds no log line.
    makePng(this->dir + "/good.png");
    EXPECT_FALSE(engine.textures().get("good.png")->isPlaceholder());
    EXPECT_EQ(lines.size(), 1u);
}

TYPED_TEST(ImageDecode, WhatIsNotAUsablePictureFileGivesAPlaceholderAndOneLogLine) {
    std::filesystem::create_directories(this->dir + "/folder.png");
    // Raw material for two entries below: one loses its last 20 bytes, which takes away the whole
    // 12-byte end chunk and part of what precedes it, and the other gets a single changed bit.
    std::vector<std::uint8_t> good = makePng(this->dir + "/good.png");
    // A small, good BMP (it would decode).
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SDL_SaveBMP(small, (this->dir + "/small.bmp").c_str()), 0);
    SDL_FreeSurface(small);
    std::vector<std::uint8_t> bmpBytes;
    ASSERT_TRUE(readFileBytes(this->dir + "/small.bmp", bmpBytes));
    const std::string bmp(bmpBytes.begin(), bmpBytes.end());
    // Pairs of file name and content. The flipped picture has to stay last, because the check
    // after the loop reads the log line of the last file.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"folder.png", ""},  // a folder where a picture should be
        {"huge.png", testpng::headerOnly(65535, 65535)},
        {"wide.png", testpng::headerOnly(4097, 1)},
        {"truncated.png", std::string(good.begin(), good.end() - 20)},
        // Other formats under a picture's name are refused before any decoder
        // sees them, however small they claim to be.
        {"bitmap.png", bmp},
        {"drawing.png", "<svg xmlns='http://www.w3.org/2000/svg' width='16384' height='16384'/>"},
        {"photo.png", std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x40\x00\x40\x00\x01\x01\x11\x00", 15)},
        // A WebP is bounded by its header too: a lossless one 5000 pixels
        // tall, an extended one that is an animation, one whose container
        // runs past the end of the file.
        {"tall.png", webpWith(21, std::string("\x02\xC0\xE1\x14", 4))},
        {"animated.png",
         webpWith(12, std::string("VP8X\x0A\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x01\x00\x00", 18))},
        {"cut.png", webpWith(4, std::string("\x37\x00\x00\x00", 4))},
        {"flipped.png", std::string(good.begin(), good.end())},
    };
    for (const auto& [file, bytes] : files) {
        // Empty content marks the folder made above, for which no file is written.
        if (!bytes.empty()) {
            std::string damaged = bytes;
            if (file == "flipped.png") {
                damaged[40] = static_cast<char>(damaged[40] ^ 0x10);  // one bit inside the image data
            }
            std::ofstream(this->dir + "/" + file, std::ios::binary) << damaged;
        }
    }
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    Engine engine(this->platform);
    engine.setAssetRoot(this->dir);
    for (const auto& entry : files) {
        const std::string& file = entry.first;
        // Cleared for each file, so the count below covers just this file's two requests.
        lines.clear();
        const std::shared_ptr<Texture> t = engine.textures().get(file);
        EXPECT_TRUE(t->isPlaceholder()) << file;
        EXPECT_EQ(t->width(), TextureCache::kPlaceholderSize) << file;
        // The second request must return the same placeholder. The lines are counted after it, so
        // a repeated message would fail the test too.
        EXPECT_EQ(engine.textures().get(file), t);
        ASSERT_EQ(lines.size(), 1u) << file;
        EXPECT_NE(lines[0].find("\"" + file + "\""), std::string::npos) << lines[0];
    }
    // Still holds the line for the flipped picture, which has to name the checksum as the reason.
    EXPECT_NE(lines.back().find("checksum"), std::string::npos) << lines.back();
}

// The browser ships WebP copies under the pictures' names: the size comes
// from the header, and the window's decoder gives back the very pixels.
TYPED_TEST(ImageDecode, AWebpPictureHasItsHeaderSizeAndTheWindowsPixels) {
    std::ofstream(this->dir + "/small.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(kWebp), sizeof kWebp);
    Engine engine(this->platform);
    engine.setAssetRoot(this->dir);
    const std::shared_ptr<Texture> t = engine.textures().get("small.png");
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    // Size and placeholder state are checked on both platforms, the exact pixels just with the
    // window's decoder.
    if (std::is_same<TypeParam, backends::Sdl2Platform>::value) {
        ASSERT_EQ(std::memcmp(t->pixels(), kPixels, sizeof kPixels), 0);
    }
}

// Sound chunks around image data that is not a zlib stream: drawn, it says
// so in the game's one line, and the decoder prints nothing of its own.
TYPED_TEST(ImageDecode, ImageDataThatIsNotZlibGivesTheGamesLineAlone) {
    std::ofstream(this->dir + "/notzlib.png", std::ios::binary)
        << testpng::withImageData(8, 8, "this is not a zlib stream at all");
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    Engine engine(this->platform);
    engine.setAssetRoot(this->dir);
    auto scene = Scene::create("Test");
    scene->addChild(Sprite::create("notzlib.png"))->setPosition(512, 384);
    engine.scenes().runWithScene(std::move(scene));

    const std::string err = this->dir + "/stderr.txt";
    // Empties what is already buffered, so that earlier output does not end up in the captured
    // file.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Redirects the file descriptor itself, so text printed by the C libraries under SDL_image is
    // caught as well. Nothing between here and the restoring dup2 may leave the test early, or
    // stderr would stay redirected.
    dup2(file, STDERR_FILENO);
    // A second, headless platform draws the engine's scene, so the picture is drawn in memory in
    // the window platform's run too.
    backends::HeadlessPlatform shots;
    shots.frame(engine);
    // Flushed while the redirection still holds, otherwise buffered text would go to the real
    // stderr and be missed.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(file);
    close(saved);

    std::ifstream in(err);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"notzlib.png\" does not decode"), std::string::npos) << lines[0];
}

TYPED_TEST(ImageDecode, APictureHasItsHeaderSizeAndDecodesOnlyWhenDrawnOrRead) {
    makePng(this->dir + "/good.png");
    Engine engine(this->platform);
    engine.setAssetRoot(this->dir);
    auto scene = Scene::create("Test");
    Sprite* sprite = scene->addChild(Sprite::create("good.png"));
    sprite->setPosition(512, 384);
    sprite->setScale(100);  // 300 x 200: its top left pixel (red) covers 362..462 x 384..484
    engine.scenes().runWithScene(std::move(scene));
    // The same cached texture the sprite uses. Its size is known from the file's header, whether
    // or not any pixels have been decoded.
    const std::shared_ptr<Texture> t = engine.textures().get("good.png");
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(sprite->getContentSize(), Size(3, 2));
    // The first scene's pictures decode before the first frame where the
    // platform decodes ahead (a window); elsewhere only a draw or read does.
    EXPECT_EQ(t->hasPixels(), this->platform.decodesAhead()) << "nothing has drawn or read it yet";

    // A draw decodes, uploads, and drops the CPU copy.
    backends::HeadlessPlatform shots;
    const ImageData frame = shots.frame(engine);
    EXPECT_FALSE(t->hasPixels());
    // (400, 450) lies inside the red area worked out above, so the upload succeeded although the
    // CPU copy is gone.
    EXPECT_EQ(testpics::atDesign(frame, 400, 450), (testpics::Rgb{255, 0, 0}));

    // A read decodes again and keeps them.
    ASSERT_EQ(std::memcmp(t->pixels(), kPixels, sizeof kPixels), 0);
    shots.frame(engine);
    // The same draw that dropped the pixels before now leaves them, because they have been read in
    // between.
    EXPECT_TRUE(t->hasPixels());
}

TYPED_TEST(ImageDecode, TheNextScenesPicturesDecodeDuringTheFadeAndTheOldOnesGo) {
    makePng(this->dir + "/good.png");
    makePng(this->dir + "/old.png");
    Engine engine(this->platform);
    engine.setAssetRoot(this->dir);
    auto first = Scene::create("First");
    first->addChild(Sprite::create("old.png"));
    engine.scenes().runWithScene(std::move(first));
    engine.step(1.0 / 60);

    auto next = Scene::create("Next");
    next->addChild(Sprite::create("good.png"));
    engine.scenes().replaceSceneWithFade(0.5f, std::move(next));
    // Waiting here makes the next check repeatable; without it the worker might or might not have
    // reached the picture.
    engine.textures().waitForWorker();
    const std::shared_ptr<Texture> t = engine.textures().get("good.png");
    // A window decodes ahead; headless leaves pixels until something needs them.
    EXPECT_EQ(t->hasPixels(), this->platform.decodesAhead());
    // Reading the pixels decodes them if that has not happened yet, so the content must be right
    // on either platform.
    EXPECT_EQ(std::memcmp(t->pixels(), kPixels, sizeof kPixels), 0);

    // The fade has not been stepped yet, so the old scene still needs its picture.
    EXPECT_TRUE(engine.textures().contains("old.png"));
    // 40 steps of 1/60 s are about 0.67 s, enough to pass the 0.5 s fade and the change of scenes.
    for (int i = 0; i < 40; ++i) {
        engine.step(1.0 / 60);
    }
    ASSERT_EQ(engine.scenes().runningScene()->getName(), "Next");
    EXPECT_FALSE(engine.textures().contains("old.png")) << "released with the scene that used it";
    EXPECT_TRUE(engine.textures().contains("good.png"));
}

TYPED_TEST(ImageDecode, PicturesAskedForWhileTheWorkerDecodesThemAreTheSame) {
    std::vector<std::string> files;
    // Every file holds the same pixels under its own name, so one comparison fits them all while
    // each remains a separate picture to decode.
    for (int i = 0; i < 12; ++i) {
        files.push_back("p" + std::to_string(i) + ".png");
        makePng(this->dir + "/" + files.back());
    }
    Engine engine(this->platform);
    engine.setAssetRoot(this->dir);
    engine.scenes().runWithScene(Scene::create("First"));
    engine.step(1.0 / 60);
    auto next = Scene::create("Next");
    for (const std::string& f : files) {
        next->addChild(Sprite::create(f));
    }
    engine.scenes().replaceSceneWithFade(0.5f, std::move(next));
    // No waiting: the main thread may meet the worker on any picture.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        // Asked for in the reverse of the order in which they were added. Whether a picture is
        // untouched, being decoded or finished at this moment, the reader must get complete
        // pixels.
        const std::shared_ptr<Texture> t = engine.textures().get(*it);
        EXPECT_EQ(std::memcmp(t->pixels(), kPixels, sizeof kPixels), 0) << *it;
    }
    // Lets the worker finish while the engine and the files still exist.
    engine.textures().waitForWorker();
}

TYPED_TEST(ImageDecode, AssetReadsAreBoundedAndOnlyOfRegularFiles) {
    const std::string file = this->dir + "/hundred.bin";
    std::ofstream(file, std::ios::binary) << std::string(100, 'x');
    // Opening a pipe without a writer for reading normally blocks, so a platform that simply
    // opened it would hang here instead of failing.
    ASSERT_EQ(mkfifo((this->dir + "/pipe").c_str(), 0600), 0);
    std::vector<std::uint8_t> out;
    std::string why;
    // The limit is inclusive: 100 bytes fit a limit of 100, while the next call, with 99, is
    // refused.
    EXPECT_TRUE(this->platform.readAsset(file, 100, out, why)) << why;
    EXPECT_EQ(out.size(), 100u);
    EXPECT_FALSE(this->platform.readAsset(file, 99, out, why));
    EXPECT_NE(why.find("100 bytes"), std::string::npos) << why;
    // The buffer still held the 100 bytes of the first read; a refused read has to empty it.
    EXPECT_TRUE(out.empty());
    // With the last argument true the limit cuts the read short instead of refusing the file: 10
    // of the 100 bytes arrive.
    EXPECT_TRUE(this->platform.readAsset(file, 10, out, why, true));
    EXPECT_EQ(out.size(), 10u);
    // Each path comes with a piece of text that the reason must contain. /dev/zero would never end
    // if it were read to its end.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {this->dir, "folder"},
        {this->dir + "/pipe", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {this->dir + "/nothing", "missing"},
    };
    for (const auto& [path, reason] : refused) {
        EXPECT_FALSE(this->platform.readAsset(path, 1 << 20, out, why)) << path;
        EXPECT_NE(why.find(reason), std::string::npos) << path << ": " << why;
    }
}

// A platform without worker threads that decodes between frames (the
// browser's).
struct BetweenFramesPlatform : backends::HeadlessPlatform {
    // The one difference from the headless platform, so what the test below sees comes from this
    // switch alone.
    bool decodesBetweenFrames() const override { return true; }
};

// Fixing the platform makes this an ordinary fixture: its tests use TEST_F and name members
// without this->.
struct DecodeBetweenFrames : ImageDecode<BetweenFramesPlatform> {};

TEST_F(DecodeBetweenFrames, ANewScenesPicturesDecodeAPieceAtATimeBetweenFrames) {
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i) {
        files.push_back("p" + std::to_string(i) + ".png");
        makePng(dir + "/" + files.back());
    }
    Engine engine(platform);
    engine.setAssetRoot(dir);
    auto scene = Scene::create("First");
    for (const std::string& f : files) {
        scene->addChild(Sprite::create(f));
    }
    engine.scenes().runWithScene(std::move(scene));
    // Counts the pictures that hold pixels. Fetching a texture and asking hasPixels decodes
    // nothing, so counting does not disturb the result.
    auto decoded = [&] {
        int n = 0;
        for (const std::string& f : files) {
            n += engine.textures().get(f)->hasPixels() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(decoded(), 0) << "nothing decodes while the scene is built";
    // No time left: one picture a call.
    EXPECT_FALSE(engine.textures().decodeBetweenFrames(0));
    // Even with no time to spend, a call decodes one picture, so repeated calls always get
    // further. It returned false because five were left.
    EXPECT_EQ(decoded(), 1);
    // With time to spend, one call works through the other five and returns true, meaning that
    // nothing is waiting.
    EXPECT_TRUE(engine.textures().decodeBetweenFrames(10));
    EXPECT_EQ(decoded(), 6);
    for (const std::string& f : files) {
        EXPECT_EQ(std::memcmp(engine.textures().get(f)->pixels(), kPixels, sizeof kPixels), 0) << f;
    }
    EXPECT_TRUE(engine.textures().decodeBetweenFrames(0)) << "nothing left";
    // Headless and the window decode no picture between frames.
    backends::HeadlessPlatform headless;
    Engine other(headless);
    other.setAssetRoot(dir);
    auto again = Scene::create("First");
    again->addChild(Sprite::create(files[0]));
    other.scenes().runWithScene(std::move(again));
    EXPECT_TRUE(other.textures().decodeBetweenFrames(10));
    // The call above returned true at once although this picture has no pixels: on this platform
    // it waits for a draw or a read.
    EXPECT_FALSE(other.textures().get(files[0])->hasPixels());
}

}  // namespace
