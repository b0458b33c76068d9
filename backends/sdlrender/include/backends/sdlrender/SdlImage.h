// Pictures between SDL surfaces and the engine's RGBA bytes.
#pragma once

#include "engine/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace backends {

/// Decodes PNG, JPEG or TIFF bytes into straight-alpha RGBA: PNG with libpng
/// where the build has it (quiet, and nothing left behind on the thread that
/// decoded), the rest with SDL2_image. Needs no video initialisation.
[[nodiscard]] bool decodeImageBytes(const std::vector<std::uint8_t>& bytes, engine::ImageData& out);
/// The same through SDL2_image alone, whatever the format.
[[nodiscard]] bool decodeWithSdlImage(const std::vector<std::uint8_t>& bytes, engine::ImageData& out);

/// The surface's pixels as RGBA bytes, top row first.
engine::ImageData imageFromSurface(SDL_Surface* surface);

/// Writes RGBA bytes as a PNG file.
[[nodiscard]] bool savePng(const engine::ImageData& image, const std::string& path);

}  // namespace backends
