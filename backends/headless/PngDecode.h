// PNG decoding with libpng, for the headless platform built without SDL.
#pragma once

#include "engine/Texture.h"

#include <cstdint>
#include <vector>

namespace backends {

/// Decodes PNG bytes into straight-alpha RGBA, top row first, as SDL2_image
/// does: palettes and grey expanded, transparency keys to alpha, 16-bit
/// channels cut to 8, no gamma correction.
[[nodiscard]] bool decodePngBytes(const std::vector<std::uint8_t>& bytes, engine::ImageData& out);

}  // namespace backends
