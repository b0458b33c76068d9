// Decoding pictures with SDL2_image, through both platforms and the engine's
// texture cache.
#include "backends/headless/HeadlessPlatform.h"
#include "backends/sdl2/Sdl2Platform.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// A 3 x 2 PNG with straight alpha, written with SDL2_image.
const std::uint8_t kPixels[2][3][4] = {
    {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}},
    {{10, 20, 30, 40}, {255, 255, 255, 255}, {1, 2, 3, 254}},
};

std::vector<std::uint8_t> makePng(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 2; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, kPixels[y], sizeof kPixels[y]);
    }
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(readFileBytes(path, bytes));
    return bytes;
}

template <class P>
struct ImageDecode : ::testing::Test {
    P platform;
    std::string dir;

    void SetUp() override {
        // A folder of its own: tests run as parallel processes.
        std::string tmpl = (std::filesystem::temp_directory_path() / "qchef-decode-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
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
    EXPECT_EQ(std::memcmp(img.rgba.data(), kPixels, sizeof kPixels), 0);
}

TYPED_TEST(ImageDecode, BrokenBytesDoNotDecode) {
    std::vector<std::uint8_t> png = makePng(this->dir + "/small.png");
    png.resize(png.size() / 2);  // truncated
    const std::vector<std::vector<std::uint8_t>> broken = {
        {}, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, png};
    for (const auto& bytes : broken) {
        ImageData img;
        EXPECT_FALSE(this->platform.decodeImage(bytes, img)) << bytes.size() << " bytes";
    }
}

TYPED_TEST(ImageDecode, BrokenFileGivesAPlaceholderAndOneLogLine) {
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

    makePng(this->dir + "/good.png");
    EXPECT_FALSE(engine.textures().get("good.png")->isPlaceholder());
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
