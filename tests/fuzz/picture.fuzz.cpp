// The picture header checks on any bytes: the size read from a PNG header
// and the chunk walk where the texture code has them, and the header check
// of a particle description's embedded picture.
#include "ParticleTexture.h"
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
#ifdef QCHEF_HAVE_READ_PNG_SIZE
    int w = 0, h = 0;
    if (engine::readPngSize(bytes, w, h, why) &&
        (w <= 0 || h <= 0 || w > engine::kPictureMaxSide || h > engine::kPictureMaxSide)) {
        std::abort();  // a size the reader promised to refuse
    }
    (void)engine::checkPngChunks(bytes, why);
#endif
    (void)engine::imageFormatOf(bytes);
    std::vector<std::uint8_t> image;
    if (engine::decodeEmbeddedImage(base64(data, size), image, why) &&
        image.size() > engine::kEmbeddedImageMaxBytes) {
        std::abort();
    }
    return 0;
}
