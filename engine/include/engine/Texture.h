// Pictures kept on the CPU as straight-alpha RGBA bytes, and the cache that
// owns pictures loaded from files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

/// A picture. Backends upload it to the GPU and re-upload the dirty rectangle
/// when version() changes (render targets change their pixels).
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(ImageData image, std::string name, bool placeholder = false);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_image.width; }
    int height() const { return m_image.height; }
    const std::string& name() const { return m_name; }
    bool isPlaceholder() const { return m_placeholder; }
    std::uint64_t id() const { return m_id; }

    const std::uint8_t* pixels() const { return m_image.rgba.data(); }
    std::uint8_t* mutablePixels() { return m_image.rgba.data(); }

    /// Marks changed pixels; bumps the version backends compare against.
    void markDirty(const IntRect& rect);
    std::uint32_t version() const { return m_version; }
    /// The pixels changed since the backend last took them; taking clears it.
    IntRect takeDirty();

private:
    ImageData m_image;
    std::string m_name;
    bool m_placeholder = false;
    std::uint64_t m_id = 0;
    std::uint32_t m_version = 0;
    IntRect m_dirty;
};

/// Owns the pictures loaded by file name. A missing or broken file gives one
/// log line and a visible placeholder of kPlaceholderSize.
class TextureCache {
public:
    static constexpr int kPlaceholderSize = 64;

    explicit TextureCache(Platform& platform) : m_platform(platform) {}
    void setAssetRoot(std::string root) { m_root = std::move(root); }
    const std::string& assetRoot() const { return m_root; }
    /// Full path of an asset file name.
    std::string pathOf(const std::string& file) const;

    std::shared_ptr<Texture> get(const std::string& file);
    /// Decodes image bytes (PNG, JPEG, TIFF) under a cache key; nullptr when
    /// they do not decode.
    std::shared_ptr<Texture> fromBytes(const std::string& key, const std::vector<std::uint8_t>& bytes);
    bool contains(const std::string& file) const { return m_textures.count(file) != 0; }
    void clear() { m_textures.clear(); }

private:
    Platform& m_platform;
    std::string m_root;
    std::unordered_map<std::string, std::shared_ptr<Texture>> m_textures;
};

/// Reads a whole file; false when it cannot be read.
bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& out);

}  // namespace engine
