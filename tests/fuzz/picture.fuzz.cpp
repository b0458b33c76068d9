// The picture checks on any bytes, down to the decoder: the size read from
// a picture's header and the PNG chunk walk, the header check of a particle
// description's embedded picture, and the decoder itself wherever those let
// bytes through (a file's PNG when something draws it, an embedded picture
// at once), so no header can make it allocate past the size bound.
#include "ParticleTexture.h"
#include "backends/headless/HeadlessPlatform.h"
#include "engine/Texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::string base64(const std::uint8_t* data, std::size_t size) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < size; i += 3) {
        const std::uint32_t b =
            (data[i] << 16) | (i + 1 < size ? data[i + 1] << 8 : 0) | (i + 2 < size ? data[i + 2] : 0);
        out += kAlphabet[(b >> 18) & 63];
        out += kAlphabet[(b >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(b >> 6) & 63] : '=';
        out += i + 2 < size ? kAlphabet[b & 63] : '=';
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string why;
    int w = 0, h = 0;
    if (engine::readPngSize(bytes, w, h, why) &&
        (w <= 0 || h <= 0 || w > engine::kPictureMaxSide || h > engine::kPictureMaxSide)) {
        std::abort();  // a size the reader promised to refuse
    }
    (void)engine::checkPngChunks(bytes, why);
    if (engine::readPictureSize(bytes, engine::kPictureMaxSide, w, h, why) &&
        (w <= 0 || h <= 0 || w > engine::kPictureMaxSide || h > engine::kPictureMaxSide)) {
        std::abort();
    }
    static backends::HeadlessPlatform platform;
    engine::ImageData decoded;
    if (engine::readPngSize(bytes, w, h, why) && engine::checkPngChunks(bytes, why) &&
        platform.decodeImage(bytes, decoded) && (decoded.width != w || decoded.height != h)) {
        std::abort();  // a drawn picture keeps the size its header gave
    }
    (void)engine::imageFormatOf(bytes);
    std::vector<std::uint8_t> image;
    if (engine::decodeEmbeddedImage(base64(data, size), image, why)) {
        if (image.size() > engine::kEmbeddedImageMaxBytes) {
            std::abort();
        }
        engine::TextureCache cache(platform);
        const auto texture = cache.fromBytes("embedded", image, engine::kEmbeddedImageMaxSide);
        if (texture && (texture->width() > engine::kEmbeddedImageMaxSide ||
                        texture->height() > engine::kEmbeddedImageMaxSide)) {
            std::abort();
        }
    }
    return 0;
}
