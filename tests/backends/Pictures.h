// Small pictures made in memory and pixel access for the backend tests.
#pragma once

#include "engine/Geometry.h"
#include "engine/Texture.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace testpics {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// A w x h picture; the top half (or the left half when split is 'x') in
/// first, the rest in second. split ' ' makes it all first.
inline std::shared_ptr<engine::Texture> picture(int w, int h, engine::Color4B first,
                                                engine::Color4B second = {}, char split = ' ',
                                                const std::string& name = "picture") {
    engine::ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool isFirst = split == 'x' ? x < w / 2 : split == 'y' ? y < h / 2 : true;
            const engine::Color4B c = isFirst ? first : second;
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return std::make_shared<engine::Texture>(std::move(img), name);
}

/// Pixel (x, y) from the top-left.
inline Rgb at(const engine::ImageData& img, int x, int y) {
    const std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * img.width + x) * 4)];
    return {p[0], p[1], p[2]};
}

/// The pixel under design point (x, y) on a 1024 x 768 frame.
inline Rgb atDesign(const engine::ImageData& img, int x, int y) {
    return at(img, x, img.height - 1 - y);
}

inline bool operator==(const Rgb& a, const Rgb& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};

}  // namespace testpics
