// Embedded particle pictures: base64, then gzip or zlib when packed, then a
// check of the image signature. Every step is bounded and fails cleanly on
// truncated or corrupt input.
#include "ParticleTexture.h"
#include "engine/Texture.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace engine {

// Turns base64 text into checked picture bytes, and separately builds the asset path for a picture
// kept in its own file. decodeEmbeddedImage drives the first job: it passes the buffer from one
// step to the next, stops at the first failure and leaves the reason in error. The signature is
// tested on the unpacked bytes, because packed data starts with the marks of its container
// instead. Nothing is kept between calls. Each signature test checks the length before it reads a
// byte, so short or empty input yields Unknown.
ImageFormat imageFormatOf(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) {
        return ImageFormat::Png;
    }
    if (b.size() >= 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 0x2A && b[3] == 0) ||
                          (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 0x2A))) {
        return ImageFormat::Tiff;
    }
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        return ImageFormat::Jpeg;
    }
    return ImageFormat::Unknown;
}

// Gathers four characters of six bits each into 24 bits and writes them out as three bytes. "TWFu"
// has the values 19, 22, 5 and 46 and gives "Man". On failure out keeps the bytes decoded so far.
bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        // Padding only sets a flag: the number of '=' is not checked, and the tail after the loop
        // depends on count alone. Whitespace after the padding is still accepted.
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = -1;
        if (c >= 'A' && c <= 'Z') {
            v = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            v = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            v = c - '0' + 52;
        } else if (c == '+') {
            v = 62;
        } else if (c == '/') {
            v = 63;
        }
        if (v < 0) {
            error = "embedded image data is not base64";
            return false;
        }
        if (padding) {
            error = "embedded image data has base64 text after its padding";
            return false;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character carries six bits, too few for a byte, so the text must have been cut.
    if (count == 1) {
        error = "embedded image data ends in the middle of a base64 group";
        return false;
    }
    // Two characters hold 12 bits, of which the low 4 are filler; three hold 18, with 2 of filler.
    // "TQ==" gives 19 * 64 + 16 = 1232, and 1232 >> 4 is 77, the letter 'M'.
    if (count == 2) {
        out.push_back(static_cast<std::uint8_t>(bits >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return true;
}

namespace {

// Inflates one whole stream into a buffer that doubles when full. windowBits tells zlib which
// wrapper to expect. in and out must be different vectors, since out is cleared before in is read.
// Once inflateInit2 has succeeded, every return has to pass through inflateEnd, which frees the
// state of zlib.
bool inflateStream(const std::vector<std::uint8_t>& in, int windowBits, std::vector<std::uint8_t>& out,
                   std::string& error) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, windowBits) != Z_OK) {
        error = "cannot start decompression";
        return false;
    }
    out.clear();
    // The first guess is four times the input, kept between 4096 bytes and the limit: 1000 bytes
    // of input start with 4096, 100 KiB with 400 KiB.
    out.resize(std::min<std::size_t>(kEmbeddedImageMaxBytes, std::max<std::size_t>(in.size() * 4, 4096)));
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    std::size_t produced = 0;
    int rc = Z_OK;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() >= kEmbeddedImageMaxBytes) {
                error = "embedded image is larger than " + std::to_string(kEmbeddedImageMaxBytes >> 20) +
                        " MiB when decompressed";
                inflateEnd(&zs);
                return false;
            }
            out.resize(std::min(kEmbeddedImageMaxBytes, out.size() * 2));
        }
        // Set again on each pass, because resize may have moved the buffer.
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(out.size() - produced);
        rc = inflate(&zs, Z_NO_FLUSH);
        produced = out.size() - zs.avail_out;
        if (rc == Z_STREAM_END) {
            break;
        }
        // There is always room for output here, so no progress with no input left means that the
        // stream stops before its end mark.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
            error = "compressed image data is truncated";
            inflateEnd(&zs);
            return false;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            error = std::string("compressed image data is corrupt (") + (zs.msg ? zs.msg : "inflate failed") +
                    ")";
            inflateEnd(&zs);
            return false;
        }
    }
    inflateEnd(&zs);
    out.resize(produced);
    return true;
}

}  // namespace

bool decompressIfPacked(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out,
                        std::string& error) {
    if (in.size() >= 2 && in[0] == 0x1F && in[1] == 0x8B) {
        return inflateStream(in, 16 + MAX_WBITS, out, error);
    }
    // A zlib header read as a big-endian 16-bit number is a multiple of 31. For 0x78 0x9C that is
    // 30876 = 31 * 996.
    if (in.size() >= 2 && in[0] == 0x78 && ((in[0] << 8) | in[1]) % 31 == 0) {
        return inflateStream(in, MAX_WBITS, out, error);
    }
    out = in;
    return true;
}

bool decodeEmbeddedImage(const std::string& text, std::vector<std::uint8_t>& image, std::string& error) {
    std::vector<std::uint8_t> packed;
    if (!decodeBase64(text, packed, error)) {
        return false;
    }
    if (packed.empty()) {
        error = "embedded image data is empty";
        return false;
    }
    if (!decompressIfPacked(packed, image, error)) {
        return false;
    }
    // image is already filled at this point, so after a failure only the return value tells that
    // it must not be used.
    if (imageFormatOf(image) == ImageFormat::Unknown) {
        error = "embedded data is not a PNG, TIFF or JPEG image";
        return false;
    }
    // Bounded by its header before anything decodes it, whatever its format.
    int w = 0, h = 0;
    std::string why;
    if (!readPictureSize(image, kEmbeddedImageMaxSide, w, h, why)) {
        error = "embedded image is " + why;
        return false;
    }
    return true;
}

std::string particleTexturePath(const std::string& descriptionFile, const std::string& textureName) {
    // Both slashes separate directories in the texture name, while the description path is cut at
    // '/' only. "fx/fire.plist" with "..\img\a.png" gives "fx/a.png"; a name such as "img/" leaves
    // no base name and gives an empty path.
    const std::size_t cut = textureName.find_last_of("/\\");
    const std::string base = cut == std::string::npos ? textureName : textureName.substr(cut + 1);
    if (base.empty() || base == "." || base == "..") {
        return {};
    }
    const std::size_t dirCut = descriptionFile.find_last_of('/');
    return dirCut == std::string::npos ? base : descriptionFile.substr(0, dirCut + 1) + base;
}

}  // namespace engine
