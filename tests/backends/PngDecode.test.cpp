// The libpng decoder of the native builds against SDL2_image (the browser's).
#include "backends/png/PngDecode.h"
#include "backends/sdlrender/SdlImage.h"
#include "engine/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Only files directly in QCHEF_ASSET_DIR are visited, as directory_iterator does not enter
// subfolders. The failure texts carry the path, so a mismatch names its picture.
TEST(PngDecode, EveryPictureOfTheGameDecodesAsSdlImageDecodesIt) {
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QCHEF_ASSET_DIR)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        std::vector<std::uint8_t> bytes;
        std::string why;
        ASSERT_TRUE(engine::readPlainFile(entry.path().string(), 32u << 20, bytes, why)) << why;
        engine::ImageData ours, sdl;
        ASSERT_TRUE(backends::decodePngBytes(bytes, ours)) << entry.path();
        ASSERT_TRUE(backends::decodeWithSdlImage(bytes, sdl)) << entry.path();
        EXPECT_EQ(ours.width, sdl.width) << entry.path();
        EXPECT_EQ(ours.height, sdl.height) << entry.path();
        EXPECT_TRUE(ours.rgba == sdl.rgba) << entry.path();
        ++compared;
    }
    // A wrong or nearly empty folder would otherwise pass, because the loop would have compared
    // little or nothing.
    EXPECT_GT(compared, 300);
}

TEST(PngDecode, DamagedBytesDoNotDecode) {
    const std::vector<std::uint8_t> notPng = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // The eight signature bytes are right, but a chunk header needs eight more (length and type)
    // and only three follow. A decoder that checked the signature alone would get past this point.
    const std::vector<std::uint8_t> signatureOnly = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0};
    for (const auto& bytes : {std::vector<std::uint8_t>{}, notPng, signatureOnly}) {
        engine::ImageData out;
        EXPECT_FALSE(backends::decodePngBytes(bytes, out)) << bytes.size();
    }
}

}  // namespace
