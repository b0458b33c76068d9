// PNG bytes for the damaged-picture tests, built in memory.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace testpng {

// A PNG whose header says w x h (8-bit RGBA) and whose chunks are all sound,
// every checksum right, but whose image data holds no pixels: 57 bytes
// whatever size it claims, and nothing short of decoding tells it apart.
inline std::string withImageData(std::uint32_t w, std::uint32_t h, const std::string& data) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto u32 = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out += static_cast<char>((v >> shift) & 0xFF);
        }
    };
    auto chunk = [&](const char* type, const std::string& data) {
        u32(png, static_cast<std::uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        png += body;
        u32(png, static_cast<std::uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string ihdr;
    u32(ihdr, w);
    u32(ihdr, h);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    chunk("IHDR", ihdr);
    chunk("IDAT", data);
    chunk("IEND", "");
    return png;
}

inline std::string headerOnly(std::uint32_t w, std::uint32_t h) {
    return withImageData(w, h, std::string("\x78\x9c\x03\x00", 4));
}

}  // namespace testpng
