// Pictures on the CPU and the cache that loads them by file name.
#include "engine/Texture.h"

#include "engine/Log.h"
#include "engine/Platform.h"

#include <algorithm>
#include <atomic>
#include <fstream>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};

// A magenta and white checkerboard: plainly a missing picture.
ImageData placeholderImage() {
    ImageData img;
    img.width = img.height = TextureCache::kPlaceholderSize;
    img.rgba.resize(static_cast<std::size_t>(img.width * img.height * 4));
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * img.width + x) * 4)];
            p[0] = 255;
            p[1] = dark ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
    return img;
}
}  // namespace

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

Texture::Texture(ImageData image, std::string name, bool placeholder)
    : m_image(std::move(image)),
      m_name(std::move(name)),
      m_placeholder(placeholder),
      m_id(g_nextTextureId++) {
    const std::size_t need =
        static_cast<std::size_t>(std::max(0, m_image.width) * std::max(0, m_image.height) * 4);
    m_image.rgba.resize(need);
    m_dirty = {0, 0, m_image.width, m_image.height};
}

void Texture::markDirty(const IntRect& rect) {
    const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
    const int x1 = std::min(width(), rect.x + rect.w), y1 = std::min(height(), rect.y + rect.h);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    m_dirty = m_dirty.unite({x0, y0, x1 - x0, y1 - y0});
    ++m_version;
}

IntRect Texture::takeDirty() {
    IntRect d = m_dirty;
    m_dirty = {};
    return d;
}

bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return false;
    }
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        return false;
    }
    return true;
}

std::string TextureCache::pathOf(const std::string& file) const {
    if (m_root.empty() || (!file.empty() && file[0] == '/')) {
        return file;
    }
    return m_root + "/" + file;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    auto it = m_textures.find(file);
    if (it != m_textures.end()) {
        return it->second;
    }
    std::vector<std::uint8_t> bytes;
    ImageData image;
    std::shared_ptr<Texture> texture;
    if (!readFileBytes(pathOf(file), bytes)) {
        log("picture \"%s\" is missing or unreadable; showing a placeholder", file.c_str());
    } else if (!m_platform.decodeImage(bytes, image) || image.width <= 0 || image.height <= 0) {
        log("picture \"%s\" does not decode; showing a placeholder", file.c_str());
    } else {
        texture = std::make_shared<Texture>(std::move(image), file);
    }
    if (!texture) {
        texture = std::make_shared<Texture>(placeholderImage(), file, true);
    }
    m_textures.emplace(file, texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::fromBytes(const std::string& key,
                                                 const std::vector<std::uint8_t>& bytes) {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        return it->second;
    }
    ImageData image;
    if (!m_platform.decodeImage(bytes, image) || image.width <= 0 || image.height <= 0) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(image), key);
    m_textures.emplace(key, texture);
    return texture;
}

}  // namespace engine
