// Pictures kept on the CPU as straight-alpha RGBA bytes, and the cache that
// owns pictures loaded from files.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class Platform;

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left
    bool isEmpty() const { return w <= 0 || h <= 0; }
    IntRect unite(const IntRect& o) const;
};

/// Decoded image: width x height pixels, RGBA, straight alpha, top row first.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Largest side of a picture accepted, in pixels (no picture of the game is
/// larger than the screen).
constexpr int kPictureMaxSide = 4096;
/// Largest picture file accepted, in bytes.
constexpr std::size_t kPictureMaxFileBytes = 32u << 20;

/// Size of a PNG from its header (the signature, then IHDR first). False,
/// with why, when the bytes are not a PNG header or the size is zero or over
/// kPictureMaxSide.
bool readPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string& why);
/// Size of a PNG, WebP, JPEG or TIFF picture from its header alone (PNG's
/// IHDR, WebP's first chunk inside its RIFF container, JPEG's frame header,
/// TIFF's first directory), so a picture is bounded
/// before anything decodes it. False, with why, for other bytes, a header
/// that says no size, or a size of zero or over maxSide.
bool readPictureSize(const std::vector<std::uint8_t>& bytes, int maxSide, int& width, int& height,
                     std::string& why);
/// Checks a whole PNG file's chunk structure without inflating it: IHDR
/// first, chunk lengths inside the file, every CRC right, image data, IEND
/// last. Catches truncated and damaged files before anything decodes them.
bool checkPngChunks(const std::vector<std::uint8_t>& bytes, std::string& why);

/// A picture. Backends upload it to the GPU and re-upload the dirty rectangle
/// when version() changes (render targets change their pixels).
///
/// A picture loaded from a file knows its size from the file's header and
/// decodes its pixels only when something needs them: a draw (the upload),
/// a read of pixels(), or the worker that decodes the next scene's pictures
/// ahead. Once uploaded, a picture nothing has read on the CPU drops its
/// pixels (they can be decoded again).
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// Decodes the pixels (width x height RGBA); false when they do not.
    using PixelSource = std::function<bool(ImageData&)>;

    Texture(ImageData image, std::string name, bool placeholder = false);
    /// A picture of width x height whose pixels come from source when needed.
    Texture(int width, int height, std::string name, PixelSource source);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    bool isPlaceholder() const { return m_placeholder; }
    std::uint64_t id() const { return m_id; }

    /// The pixels, decoded now if they are not yet; they then stay (the game
    /// reads them). A picture whose pixels do not decode logs once and shows
    /// the placeholder's pattern at its size.
    const std::uint8_t* pixels() const;
    std::uint8_t* mutablePixels();
    /// Pixels for an upload: like pixels(), but they may be dropped after it.
    const std::uint8_t* pixelsForUpload() const;
    /// The backend has uploaded the picture: drops the CPU pixels when they
    /// can be decoded again and nothing read them.
    void uploaded() const;
    /// Whether the CPU pixels are there now.
    bool hasPixels() const;
    /// Decodes the pixels if nothing has yet (the worker's call; no log line).
    void prepare() const;

    /// What a backend needs to draw the picture with no wasted pixel: the
    /// rectangle outside which every pixel is fully transparent (with one
    /// pixel of margin, so filtering at its edge sees what it saw before;
    /// empty for a wholly transparent picture) and whether every pixel is
    /// opaque. Found once, when a picture loaded from a file is first
    /// decoded; before that, and for pictures whose pixels the game may
    /// change, the whole picture and not opaque.
    struct Coverage {
        IntRect box;
        bool opaque = false;
        /// The longest run of whole rows whose every pixel is opaque (empty
        /// when none is): what the picture hides wherever it is drawn.
        IntRect opaqueRows;
    };
    Coverage coverage() const;
    /// For a picture whose pixels change (a render target's): the box
    /// outside which they are all fully transparent now.
    void setCoverage(const IntRect& box);

    /// Marks changed pixels; bumps the version backends compare against.
    void markDirty(const IntRect& rect);
    std::uint32_t version() const { return m_version; }
    /// The pixels changed since the backend last took them; taking clears it.
    IntRect takeDirty();

private:
    void ensurePixels(bool keep) const;
    void decodeLocked() const;

    int m_width = 0;
    int m_height = 0;
    std::string m_name;
    bool m_placeholder = false;
    std::uint64_t m_id = 0;
    std::uint32_t m_version = 0;
    IntRect m_dirty;

    // Guarded by m_mutex: the worker decodes while the main thread may ask.
    mutable std::mutex m_mutex;
    mutable std::vector<std::uint8_t> m_rgba;
    mutable bool m_hasPixels = false;
    mutable bool m_keep = true;       // pixels stay after an upload
    mutable bool m_released = false;  // dropped after an upload: no decoding ahead
    mutable bool m_failed = false;    // the source did not decode
    mutable bool m_failureLogged = false;
    mutable bool m_coverageKnown = false;
    mutable Coverage m_coverage;
    PixelSource m_source;
};

/// Owns the pictures loaded by file name. A missing or broken file gives one
/// log line and a visible placeholder of kPlaceholderSize.
class TextureCache {
public:
    static constexpr int kPlaceholderSize = 64;

    explicit TextureCache(Platform& platform) : m_platform(platform) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void setAssetRoot(std::string root) { m_root = std::move(root); }
    const std::string& assetRoot() const { return m_root; }
    /// Full path of an asset file name.
    std::string pathOf(const std::string& file) const;

    /// The picture of file; never nullptr (a placeholder when it is unusable).
    std::shared_ptr<Texture> get(const std::string& file);
    /// The picture of file, or nullptr with why (not logged, not cached).
    std::shared_ptr<Texture> load(const std::string& file, std::string& why);
    /// Decodes image bytes (PNG, JPEG, TIFF) under a cache key; nullptr when
    /// their header gives no size or one over maxSide a side (checked before
    /// decoding), or they do not decode to that size. With empty bytes, only
    /// what the cache holds.
    std::shared_ptr<Texture> fromBytes(const std::string& key, const std::vector<std::uint8_t>& bytes,
                                       int maxSide = kPictureMaxSide);
    bool contains(const std::string& file) const { return m_textures.count(file) != 0; }
    /// Pictures held.
    std::size_t size() const { return m_textures.size(); }
    void clear();

    /// Keeps the pictures handed out in this frame (those of the scene being
    /// built) across scene changes, so a screen that comes back often finds
    /// them decoded and uploaded. For a few screens: they are held until
    /// clear().
    void keepHandedOut();
    /// Pictures kept across scene changes.
    std::size_t keptCount() const { return m_kept.size(); }

    /// Decodes the pictures of the scenes built lately, one after another,
    /// until none is left or seconds have passed (at least one picture a
    /// call), where the platform decodes between frames. True when none is
    /// left.
    bool decodeBetweenFrames(double seconds);

    /// Waits until the workers have nothing left to decode (tests, shutdown).
    void waitForWorker();

private:
    // The engine's frame and the scene manager's scene changes.
    friend class Engine;
    friend class SceneManager;
    /// The engine's frame number, so the pictures handed out in one frame are
    /// known (a scene is built in the frame that asks to show it).
    void setFrame(std::uint64_t frame) { m_frame = frame; }
    /// Decodes the pictures handed out in this frame (the scene just built)
    /// on the worker threads, when the platform decodes ahead.
    void decodeAhead();
    /// Drops the pictures nothing but the cache holds (at a scene change).
    void releaseUnused();

    std::shared_ptr<Texture> remember(const std::string& file, std::shared_ptr<Texture> texture);
    void stopWorker();
    void work();

    Platform& m_platform;
    std::string m_root;
    std::unordered_map<std::string, std::shared_ptr<Texture>> m_textures;
    std::uint64_t m_frame = 0;
    std::vector<std::shared_ptr<Texture>> m_handedOut;  // in frame m_handedOutFrame
    std::uint64_t m_handedOutFrame = 0;
    std::unordered_map<std::string, std::shared_ptr<Texture>> m_kept;

    // The picture workers: each decodes queued pictures one after another.
    static constexpr unsigned kMaxWorkers = 4;
    std::vector<std::thread> m_workers;
    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<std::shared_ptr<Texture>> m_queue;
    std::deque<std::shared_ptr<Texture>> m_betweenFrames;  // for decodeBetweenFrames
    int m_busy = 0;                                        // workers decoding now
    bool m_stop = false;
};

/// Reads a whole plain file (at most kPictureMaxFileBytes); false when it
/// cannot be read.
bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& out);

}  // namespace engine
