// Where a description's picture comes from: a file named by the description
// or the image embedded in it (base64 of gzip, zlib or plain image bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Largest decompressed embedded image accepted.
constexpr std::size_t kEmbeddedImageMaxBytes = 16u << 20;
/// Largest side of an embedded image accepted, in pixels.
constexpr int kEmbeddedImageMaxSide = 4096;

enum class ImageFormat { Unknown, Png, Tiff, Jpeg };
ImageFormat imageFormatOf(const std::vector<std::uint8_t>& bytes);

/// Standard base64; whitespace anywhere is skipped and missing '=' padding
/// is tolerated.
bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& out, std::string& error);

/// Recognises a gzip member or a zlib stream by its first bytes and
/// inflates it (at most kEmbeddedImageMaxBytes); other bytes are copied as
/// they are.
bool decompressIfPacked(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out,
                        std::string& error);

/// The whole chain for textureImageData: base64, decompression, then a check
/// that the bytes are a PNG, TIFF or JPEG image (a PNG's size is checked from
/// its header before anything decodes it).
bool decodeEmbeddedImage(const std::string& text, std::vector<std::uint8_t>& image, std::string& error);

/// The asset path of a description's texture: the directory of the
/// description followed by the texture's base name. Directory parts of the
/// name are dropped so that it cannot reach outside the assets; empty when
/// nothing usable is left.
std::string particleTexturePath(const std::string& descriptionFile, const std::string& textureName);

}  // namespace engine
