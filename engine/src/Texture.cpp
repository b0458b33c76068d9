// Pictures on the CPU and the cache that loads them by file name.
// Index: placeholders and picture headers (PNG, WebP, JPEG, TIFF sizes,
// chunk checks); Texture: decoding on demand, coverage, pixels and the dirty
// rectangle uploaded once a frame; TextureCache: loading by name, decoding
// ahead on the worker and between frames, releasing what no scene uses.
#include "engine/Texture.h"

#include "engine/Log.h"
#include "engine/Platform.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

namespace engine {
namespace {
// Turns picture files into RGBA textures and puts off decoding until pixels are needed. load()
// bounds the size from the header and builds a texture that holds a decode function instead of
// pixels; decodeAhead() may hand it to worker threads, and ensurePixels() decodes on the spot if
// none got there first. A texture's own mutex guards its pixels and coverage; the queue mutex
// guards the queue, the stop flag and the busy count. The cache's maps and hand-out lists take no
// lock, so one thread must own them.
std::atomic<std::uint64_t> g_nextTextureId{1};

// A magenta and white checkerboard: plainly a missing picture.
void fillPlaceholder(std::vector<std::uint8_t>& rgba, int width, int height) {
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Squares of 8 x 8 pixels: (0, 0) gives 0 + 0, even, so magenta; (8, 0) gives 1 + 0,
            // odd, so white.
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)) *
                                    4];
            p[0] = 255;
            p[1] = dark ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
}

ImageData placeholderImage() {
    ImageData img;
    img.width = img.height = TextureCache::kPlaceholderSize;
    fillPlaceholder(img.rgba, img.width, img.height);
    return img;
}

// Highest byte first, as PNG stores its numbers. Nothing is bounds-checked here: the caller must
// know that at + 4 stays within the buffer.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           std::uint32_t(b[at + 3]);
}

const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool isPng(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0;
}

bool isWebp(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WEBP", 4) == 0;
}

// Little-endian, read from the last byte back to the first: 0x2C 0x01 with count 2 gives 0x01,
// then 0x0100 | 0x2C = 300. The result has 32 bits, so count must not exceed 4; the caller checks
// the range.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

// WebP: the RIFF container inside the file, then the size from its first
// chunk: a lossy key frame (VP8), a lossless stream (VP8L) or an extended
// file's canvas (VP8X; an animation is refused: nothing here shows one).
bool readWebpSize(const std::vector<std::uint8_t>& b, std::uint32_t& w, std::uint32_t& h, std::string& why) {
    // Set before the checks so that the plain returns below need no text of their own; it means
    // something only when the result is false.
    why = "a WebP without its header";
    // The order keeps the subtractions from wrapping: 30 bytes are known before size - 8, and a
    // container length of 22 before length - 12. That length counts from byte 8, so 22 covers the
    // bytes up to 29 that the branches read.
    if (b.size() < 30 || le(b, 4, 4) > b.size() - 8 || le(b, 4, 4) < 22 || le(b, 16, 4) > le(b, 4, 4) - 12) {
        return false;
    }
    if (std::memcmp(b.data() + 12, "VP8 ", 4) == 0) {
        if ((b[20] & 1) != 0 || b[23] != 0x9D || b[24] != 0x01 || b[25] != 0x2A) {
            return false;
        }
        // The low 14 bits are the side and the top two a scaling hint, which the mask drops:
        // 0x4140 gives 0x0140 = 320.
        w = le(b, 26, 2) & 0x3FFF;
        h = le(b, 28, 2) & 0x3FFF;
    } else if (std::memcmp(b.data() + 12, "VP8L", 4) == 0) {
        const std::uint32_t bits = le(b, 21, 4);
        if (b[20] != 0x2F || (bits >> 29) != 0) {
            return false;
        }
        // Both sides are packed into one number, each stored less one in 14 bits: 99 stands for
        // 100 pixels, so zero cannot come out of this branch.
        w = (bits & 0x3FFF) + 1;
        h = ((bits >> 14) & 0x3FFF) + 1;
    } else if (std::memcmp(b.data() + 12, "VP8X", 4) == 0) {
        if ((b[20] & 0x02) != 0) {
            why = "an animated WebP";
            return false;
        }
        w = le(b, 24, 3) + 1;
        h = le(b, 27, 3) + 1;
    } else {
        return false;
    }
    return true;
}
}  // namespace

// Needs no more than the first 24 bytes. width and height are written on success alone, so a
// refused picture leaves the caller's values as they were.
bool readPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string& why) {
    if (!isPng(bytes)) {
        why = "not a PNG";
        return false;
    }
    if (bytes.size() < 24 || be32(bytes, 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        why = "a PNG without its header";
        return false;
    }
    const std::uint32_t w = be32(bytes, 16), h = be32(bytes, 20);
    // Compared unsigned and before the casts: a header value of 0x80000000 is refused here instead
    // of becoming a negative int.
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kPictureMaxSide) ||
        h > static_cast<std::uint32_t>(kPictureMaxSide)) {
        why = std::to_string(w) + " x " + std::to_string(h) + " pixels by its header; at most " +
              std::to_string(kPictureMaxSide) + " a side is accepted";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

namespace {
std::string tooLarge(std::uint32_t w, std::uint32_t h, int maxSide) {
    return std::to_string(w) + " x " + std::to_string(h) + " pixels by its header; at most " +
           std::to_string(maxSide) + " a side is accepted";
}

// JPEG: the first frame header (SOF0 to SOF15 but DHT, JPG and DAC) before
// the scan gives height, then width.
bool readJpegSize(const std::vector<std::uint8_t>& b, std::uint32_t& w, std::uint32_t& h, std::string& why) {
    // Starts after the two-byte start marker, which the caller has matched. Each round needs four
    // bytes, a marker and its length, so a file that ends early drops out of the loop to the
    // failure below.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) {
            break;
        }
        const std::uint8_t marker = b[at + 1];
        // Moves on by one byte, not two, because the next 0xFF may be the one that begins the real
        // marker.
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {  // end of image, start of scan
            break;
        }
        const std::size_t length = (std::size_t(b[at + 2]) << 8) | b[at + 3];
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The sides end at byte at + 8, so both the declared length and the file must reach
            // that far.
            if (length < 7 || at + 9 > b.size()) {
                break;
            }
            h = (std::uint32_t(b[at + 5]) << 8) | b[at + 6];
            w = (std::uint32_t(b[at + 7]) << 8) | b[at + 8];
            return true;
        }
        if (length < 2) {
            break;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by the next marker at 20. A length under 2 was refused above.
        at += 2 + length;
    }
    why = "a JPEG without its frame header";
    return false;
}

// TIFF: ImageWidth (256) and ImageLength (257) of the first directory.
bool readTiffSize(const std::vector<std::uint8_t>& b, std::uint32_t& w, std::uint32_t& h, std::string& why) {
    // The caller has matched the first four bytes, so b[0] exists. The two letters it may have
    // matched, II or MM, choose the byte order of all later reads.
    const bool little = b[0] == 'I';
    auto u16 = [&](std::size_t at) {
        return little ? std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8)
                      : (std::uint32_t(b[at]) << 8) | std::uint32_t(b[at + 1]);
    };
    auto u32 = [&](std::size_t at) {
        return little ? u16(at) | (u16(at + 2) << 16) : (u16(at) << 16) | u16(at + 2);
    };
    if (b.size() < 8) {
        why = "a TIFF without its directory";
        return false;
    }
    const std::size_t dir = u32(4);
    // Written as a subtraction after the range test, so a huge directory offset cannot wrap around
    // and pass.
    if (dir > b.size() || b.size() - dir < 2) {
        why = "a TIFF without its directory";
        return false;
    }
    const std::size_t entries = u16(dir);
    bool haveW = false, haveH = false;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t e = dir + 2 + i * 12;
        if (e + 12 > b.size()) {
            break;
        }
        const std::uint32_t tag = u16(e), type = u16(e + 2);
        if ((tag != 256 && tag != 257) || (type != 3 && type != 4)) {
            continue;
        }
        // A 16-bit value sits in the first two bytes of its four-byte field. In a big-endian file
        // 1024 is stored as 04 00 00 00, which u32 would read as 67108864.
        const std::uint32_t value = type == 3 ? u16(e + 8) : u32(e + 8);
        (tag == 256 ? w : h) = value;
        (tag == 256 ? haveW : haveH) = true;
    }
    if (!haveW || !haveH) {
        why = "a TIFF whose directory gives no size";
        return false;
    }
    return true;
}
}  // namespace

bool readPictureSize(const std::vector<std::uint8_t>& bytes, int maxSide, int& width, int& height,
                     std::string& why) {
    // The format is taken from the first bytes, not from a file name. The format readers may
    // return a zero or huge side; the common test at the end refuses those for all formats before
    // the result reaches width and height.
    std::uint32_t w = 0, h = 0;
    if (isWebp(bytes)) {
        if (!readWebpSize(bytes, w, h, why)) {
            return false;
        }
    } else if (isPng(bytes)) {
        if (bytes.size() < 24 || be32(bytes, 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
            why = "a PNG without its header";
            return false;
        }
        w = be32(bytes, 16);
        h = be32(bytes, 20);
    } else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        if (!readJpegSize(bytes, w, h, why)) {
            return false;
        }
    } else if (bytes.size() >= 4 &&
               ((bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 0x2A && bytes[3] == 0) ||
                (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 0x2A))) {
        if (!readTiffSize(bytes, w, h, why)) {
            return false;
        }
    } else {
        why = "not a PNG, WebP, JPEG or TIFF picture";
        return false;
    }
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(maxSide) ||
        h > static_cast<std::uint32_t>(maxSide)) {
        why = tooLarge(w, h, maxSide);
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Walks the chunks without decompressing anything, so damage is found when the picture is loaded
// and not when it is decoded. Success needs a sound checksum on every chunk up to the end chunk,
// and image data before it; bytes after the end chunk are not looked at.
bool checkPngChunks(const std::vector<std::uint8_t>& bytes, std::string& why) {
    int w = 0, h = 0;
    if (!readPngSize(bytes, w, h, why)) {
        return false;
    }
    std::size_t at = 8;
    bool first = true, data = false;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = be32(bytes, at);
        // Twelve bytes are the length, type and checksum around the data. In a 100-byte file a
        // chunk at 33 may hold at most 100 - 33 - 12 = 55 bytes; subtracting keeps a huge length
        // from wrapping.
        if (length > bytes.size() - at - 12) {
            why = "a damaged PNG (a chunk runs past the end of the file)";
            return false;
        }
        const std::uint8_t* type = bytes.data() + at + 4;
        // The checksum covers the four type bytes and the data but not the length, hence length +
        // 4. The inner call yields zlib's start value.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
        if (crc != be32(bytes, at + 8 + length)) {
            why = "a damaged PNG (a chunk's checksum is wrong)";
            return false;
        }
        if (first && std::memcmp(type, "IHDR", 4) != 0) {
            why = "a PNG without its header";
            return false;
        }
        first = false;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            data = true;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (!data) {
                why = "a PNG without image data";
                return false;
            }
            return true;
        }
        at += 12 + length;
    }
    why = "a truncated PNG (no end chunk)";
    return false;
}

// An empty rectangle adds nothing, so a cleared {0, 0, 0, 0} does not pull the result to the
// origin. {2, 3, 4, 5} with {10, 1, 2, 2} gives {2, 1, 10, 7}, which also covers the gap between
// them.
IntRect IntRect::unite(const IntRect& o) const {
    if (isEmpty()) {
        return o;
    }
    if (o.isEmpty()) {
        return *this;
    }
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// For pixels already at hand. The buffer is cut or zero-filled to width * height * 4, so readers
// can rely on its size. There is no source, so uploaded() leaves these pixels alone. The whole
// picture starts dirty and goes up in full the first time.
Texture::Texture(ImageData image, std::string name, bool placeholder)
    : m_width(std::max(0, image.width)),
      m_height(std::max(0, image.height)),
      m_name(std::move(name)),
      m_placeholder(placeholder),
      m_id(g_nextTextureId++),
      m_rgba(std::move(image.rgba)),
      m_hasPixels(true) {
    m_rgba.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    m_dirty = {0, 0, m_width, m_height};
}

// For a picture decoded later. The size must be the one the source will deliver, or decodeLocked()
// puts a placeholder in its place. m_keep starts false because the source can make the pixels
// again after an upload.
Texture::Texture(int width, int height, std::string name, PixelSource source)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_name(std::move(name)),
      m_id(g_nextTextureId++),
      m_keep(false),
      m_source(std::move(source)) {
    m_dirty = {0, 0, m_width, m_height};
}

namespace {

// The box of the pixels that are not fully transparent, one pixel wider on
// every side (inside the picture), whether all pixels are opaque, and the
// longest run of rows opaque from edge to edge.
Texture::Coverage coverageOf(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // The box starts inside out, with x1 = -1 meaning that no visible pixel has been seen.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    bool opaque = true;
    int runFrom = 0, bestFrom = 0, bestRows = 0;
    const std::size_t w = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * w * 4;
        int first = -1, last = -1;
        bool rowOpaque = true;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = row[static_cast<std::size_t>(x) * 4 + 3];
            if (a != 255) {
                opaque = false;
                rowOpaque = false;
            }
            if (a != 0) {
                if (first < 0) {
                    first = x;
                }
                last = x;
            }
        }
        // runFrom is the first row of the current opaque run. With rows 0, 1, 3, 4 and 5 opaque,
        // row 2 moves it to 3 and row 5 makes a run of 3, which beats the earlier 2. Of equal runs
        // the first stays.
        if (!rowOpaque) {
            runFrom = y + 1;
        } else if (y + 1 - runFrom > bestRows) {
            bestFrom = runFrom;
            bestRows = y + 1 - runFrom;
        }
        if (first >= 0) {
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y0 = std::min(y0, y);
            y1 = y;
        }
    }
    Texture::Coverage c;
    // With no pixels the loops never clear the flag, so an empty picture is kept from counting as
    // opaque here.
    c.opaque = opaque && width > 0 && height > 0;
    if (bestRows > 0) {
        c.opaqueRows = {0, bestFrom, width, bestRows};
    }
    // One visible pixel at (5, 7) in a 10 x 10 picture gives {4, 6, 3, 3}. A fully transparent
    // picture leaves the box empty.
    if (x1 >= 0) {
        x0 = std::max(0, x0 - 1);
        y0 = std::max(0, y0 - 1);
        x1 = std::min(width - 1, x1 + 1);
        y1 = std::min(height - 1, y1 + 1);
        c.box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    return c;
}

}  // namespace

// The caller must hold m_mutex. Afterwards the buffer has exactly the size promised by the header,
// whether the source worked or not.
void Texture::decodeLocked() const {
    ImageData image;
    const bool ok =
        m_source && m_source(image) && image.width == m_width && image.height == m_height &&
        image.rgba.size() == static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4;
    if (ok) {
        m_rgba = std::move(image.rgba);
    } else {
        // Besides leading to the log line, this flag stops uploaded() from dropping the
        // placeholder, so a broken picture is not decoded again and again.
        m_failed = true;
        fillPlaceholder(m_rgba, m_width, m_height);
    }
    m_hasPixels = true;
    // Skipped when the picture is decoded again after a release, and when setCoverage() has
    // already given a box.
    if (!m_coverageKnown) {
        m_coverage = coverageOf(m_rgba, m_width, m_height);
        m_coverageKnown = true;
    }
}

// Does not decode. Until the coverage is known the answer is the whole picture, not opaque, which
// leaves out no visible pixel.
Texture::Coverage Texture::coverage() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_coverageKnown) {
        return m_coverage;
    }
    return {{0, 0, m_width, m_height}, false, {}};
}

// Clips the box to the picture; one wholly outside becomes empty. Marking it known keeps a later
// decode from measuring over it.
void Texture::setCoverage(const IntRect& box) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int x0 = std::max(0, box.x), y0 = std::max(0, box.y);
    const int x1 = std::min(m_width, box.x + box.w), y1 = std::min(m_height, box.y + box.h);
    m_coverage = {x1 > x0 && y1 > y0 ? IntRect{x0, y0, x1 - x0, y1 - y0} : IntRect{}, false, {}};
    m_coverageKnown = true;
}

// Decodes under the lock, so if a worker is already on this picture the caller waits and then
// finds the pixels ready. keep can be switched on but not off again.
void Texture::ensurePixels(bool keep) const {
    bool logNow = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (keep) {
            m_keep = true;
        }
        if (!m_hasPixels) {
            decodeLocked();
        }
        // Decided under the lock so that one caller alone logs the failure; the logging itself
        // happens after the lock is gone.
        if (m_failed && !m_failureLogged) {
            m_failureLogged = true;
            logNow = true;
        }
    }
    if (logNow) {
        log("picture \"%s\" does not decode; showing a placeholder", m_name.c_str());
    }
}

// The pointer is used after the lock has been released. Asking to keep the pixels is what makes
// uploaded() leave the buffer in place.
const std::uint8_t* Texture::pixels() const {
    ensurePixels(true);
    return m_rgba.data();
}

// Writes through the pointer are not noticed here: markDirty() must be told which part changed, or
// takeDirty() will not report it.
std::uint8_t* Texture::mutablePixels() {
    ensurePixels(true);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The pixels may change from now on: drawn whole, blended.
    m_coverage = {{0, 0, m_width, m_height}, false, {}};
    m_coverageKnown = true;
    return m_rgba.data();
}

// Does not ask to keep the pixels, so the pointer may be used only until uploaded() is called.
const std::uint8_t* Texture::pixelsForUpload() const {
    ensurePixels(false);
    return m_rgba.data();
}

// Gives the pixels up once they are uploaded, provided nobody asked to keep them, a source can
// bring them back, and they are not a placeholder. m_released then tells prepare() not to decode
// them ahead a second time.
void Texture::uploaded() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_keep && m_source && m_hasPixels && !m_failed) {
        m_rgba = {};
        m_hasPixels = false;
        m_released = true;
    }
}

bool Texture::hasPixels() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hasPixels;
}

// The entry for decoding ahead, on a worker or between frames. A picture already uploaded and
// released is skipped; ensurePixels() can still bring it back on demand.
void Texture::prepare() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_hasPixels || m_released || !m_source) {
        return;
    }
    decodeLocked();  // a failure is logged by the main thread when it needs the pixels
}

// Clips first: {60, 60, 10, 10} on a 64 x 64 picture marks {60, 60, 4, 4}, and a rectangle wholly
// outside leaves the version alone. No lock is taken, so this and takeDirty() belong on one
// thread.
void Texture::markDirty(const IntRect& rect) {
    const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
    const int x1 = std::min(width(), rect.x + rect.w), y1 = std::min(height(), rect.y + rect.h);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    m_dirty = m_dirty.unite({x0, y0, x1 - x0, y1 - y0});
    ++m_version;
}

// Hands over the collected rectangle and starts afresh. The caller must use it, since the next
// call reports only later marks.
IntRect Texture::takeDirty() {
    IntRect d = m_dirty;
    m_dirty = {};
    return d;
}

bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    std::string why;
    return readPlainFile(path, kPictureMaxFileBytes, out, why);
}

// The workers run work() on this object, so they must be joined before its members go.
TextureCache::~TextureCache() {
    stopWorker();
}

// The workers stop first, so none still holds a picture or touches the queue. Textures held
// elsewhere live on through their own references, and a later decodeAhead() starts new workers.
void TextureCache::clear() {
    stopWorker();
    m_handedOut.clear();
    m_betweenFrames.clear();
    m_kept.clear();
    m_textures.clear();
}

std::string TextureCache::pathOf(const std::string& file) const {
    if (m_root.empty() || (!file.empty() && file[0] == '/')) {
        return file;
    }
    return m_root + "/" + file;
}

// The hand-out list covers one frame: the first picture of a new frame empties it. Its references
// also keep a new picture from looking unused to releaseUnused().
std::shared_ptr<Texture> TextureCache::remember(const std::string& file, std::shared_ptr<Texture> texture) {
    if (m_handedOutFrame != m_frame) {
        m_handedOut.clear();
        m_handedOutFrame = m_frame;
    }
    m_handedOut.push_back(texture);
    m_textures.emplace(file, texture);
    return texture;
}

// A known name is answered from the map without touching the file. A refusal is not remembered, so
// the next load() reads the file again; get() is the one that stores a placeholder.
std::shared_ptr<Texture> TextureCache::load(const std::string& file, std::string& why) {
    auto it = m_textures.find(file);
    if (it != m_textures.end()) {
        if (m_handedOutFrame != m_frame) {
            m_handedOut.clear();
            m_handedOutFrame = m_frame;
        }
        m_handedOut.push_back(it->second);
        return it->second;
    }
    const std::string path = pathOf(file);
    std::vector<std::uint8_t> bytes;
    if (!m_platform.readAsset(path, kPictureMaxFileBytes, bytes, why)) {
        return nullptr;
    }
    if (isPng(bytes) || isWebp(bytes)) {
        // The size now, from the header; the pixels when something needs them.
        int w = 0, h = 0;
        if (isPng(bytes) ? !readPngSize(bytes, w, h, why) || !checkPngChunks(bytes, why)
                         : !readPictureSize(bytes, kPictureMaxSide, w, h, why)) {
            return nullptr;
        }
        Platform& platform = m_platform;
        // The file's bytes are not kept: each decode reads the file anew by its path. The platform
        // is held by reference, so it must outlive every texture made here.
        auto source = [&platform, path](ImageData& out) {
            std::vector<std::uint8_t> again;
            std::string ignored;
            return platform.readAsset(path, kPictureMaxFileBytes, again, ignored) &&
                   platform.decodeImage(again, out);
        };
        return remember(file, std::make_shared<Texture>(w, h, file, std::move(source)));
    }
    // The game's pictures are PNG files (WebP in the browser's smaller
    // copies). Anything else under a picture's name is refused unread:
    // decoders of other formats would size their pixels from headers nothing
    // here has bounded.
    why = "not a PNG or WebP picture";
    return nullptr;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    std::string why;
    if (std::shared_ptr<Texture> texture = load(file, why)) {
        return texture;
    }
    if (why == "missing") {
        log("picture \"%s\" is missing or unreadable; showing a placeholder", file.c_str());
    } else {
        log("picture \"%s\" is %s; showing a placeholder", file.c_str(), why.c_str());
    }
    // Stored under the file's name, so later requests find it in the map and neither read the file
    // nor log again while the entry lasts.
    return remember(file, std::make_shared<Texture>(placeholderImage(), file, true));
}

std::shared_ptr<Texture> TextureCache::fromBytes(const std::string& key,
                                                 const std::vector<std::uint8_t>& bytes, int maxSide) {
    // A known key wins over the bytes: new bytes under an old key are ignored. On a miss the
    // picture is decoded at once and has no source, so its pixels stay.
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        return it->second;
    }
    if (bytes.empty()) {
        return nullptr;
    }
    int w = 0, h = 0;
    std::string why;
    if (!readPictureSize(bytes, std::min(maxSide, kPictureMaxSide), w, h, why)) {
        return nullptr;
    }
    ImageData image;
    // The decoded size must equal the one from the header, since that is the one the limit was
    // applied to.
    if (!m_platform.decodeImage(bytes, image) || image.width != w || image.height != h) {
        return nullptr;
    }
    return remember(key, std::make_shared<Texture>(std::move(image), key));
}

// Must run before decodeAhead() in the same frame, which may empty the list. The extra reference
// holds a picture through releaseUnused() until clear().
void TextureCache::keepHandedOut() {
    if (m_handedOutFrame != m_frame) {
        return;
    }
    for (const std::shared_ptr<Texture>& t : m_handedOut) {
        m_kept.emplace(t->name(), t);
    }
}

// Passes this frame's pictures on in one of three ways: to the workers, to the list for
// decodeBetweenFrames(), or nowhere, in which case they are decoded when needed.
void TextureCache::decodeAhead() {
    if (m_handedOutFrame != m_frame || m_handedOut.empty()) {
        return;
    }
    if (!m_platform.decodesAhead()) {
        if (m_platform.decodesBetweenFrames()) {
            m_betweenFrames.insert(m_betweenFrames.end(), m_handedOut.begin(), m_handedOut.end());
            m_handedOut.clear();
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        for (const std::shared_ptr<Texture>& t : m_handedOut) {
            m_queue.push_back(t);
        }
        // stopWorker() leaves the flag set; without this reset new workers would return at once.
        m_stop = false;
    }
    m_handedOut.clear();
    if (m_workers.empty()) {
        // A few pictures at once (a screen's first frame waits for them all);
        // the decoders keep no shared state.
        const unsigned cores = std::thread::hardware_concurrency();
        // Leaves one core free: 4 cores give 3 workers, unless kMaxWorkers is lower. An unknown
        // core count is reported as 0 and gives 1.
        const unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxWorkers);
        for (unsigned i = 0; i < n; ++i) {
            m_workers.emplace_back([this] { work(); });
        }
    }
    m_queueChanged.notify_all();
}

bool TextureCache::decodeBetweenFrames(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!m_betweenFrames.empty()) {
        std::shared_ptr<Texture> next = std::move(m_betweenFrames.front());
        m_betweenFrames.pop_front();
        next->prepare();
        // Tested after each picture, so even a budget of 0 seconds gets one done, and a long
        // decode can overrun. The result is true once nothing is left.
        if (Clock::now() >= until) {
            break;
        }
    }
    return m_betweenFrames.empty();
}

void TextureCache::work() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop) {
            return;
        }
        std::shared_ptr<Texture> next = std::move(m_queue.front());
        m_queue.pop_front();
        // Raised before the lock is dropped, so waitForWorker() cannot mistake an empty queue for
        // finished work.
        ++m_busy;
        lock.unlock();
        next->prepare();
        // Let go before the busy count falls, so after waitForWorker() no worker reference makes a
        // picture look used.
        next.reset();
        lock.lock();
        --m_busy;
        // waitForWorker() sleeps on the same condition as the workers, so all are woken.
        m_queueChanged.notify_all();
    }
}

void TextureCache::waitForWorker() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_queueChanged.wait(lock, [this] { return m_queue.empty() && m_busy == 0; });
}

// Drops what is still queued; a picture being decoded is finished first. The joins come after the
// lock is released because a worker needs it to see the flag and leave. A second call finds no
// workers and does no harm.
void TextureCache::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stop = true;
        m_queue.clear();
    }
    m_queueChanged.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
    m_workers.clear();
}

void TextureCache::releaseUnused() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means that the map alone holds the picture. One in a scene, in a hand-out
        // list, kept, queued or being decoded counts higher and stays.
        if (it->second.use_count() == 1) {
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
