// PNG decoding with libpng: quiet (a damaged file gives no line of the
// library's own) and safe on any thread. Native builds decode every PNG
// picture with it; the browser build keeps SDL2_image's built-in decoder.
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
