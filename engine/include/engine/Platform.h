// The seam a backend implements: screen, drawing, image decoding, sound,
// the user's data folder and the system's URL opener. No backend type
// crosses it.
#pragma once

#include "engine/Geometry.h"
#include "engine/Texture.h"

#include <string>
#include <vector>

namespace engine {

class Renderer;

class Platform {
public:
    virtual ~Platform() = default;

    /// The screen (window) size in pixels.
    virtual Size screenSize() const = 0;
    virtual void setWindowTitle(const std::string& title) = 0;
    /// Where frames are drawn.
    virtual Renderer& renderer() = 0;

    /// Decodes PNG, JPEG or TIFF bytes into straight-alpha RGBA.
    [[nodiscard]] virtual bool decodeImage(const std::vector<std::uint8_t>& bytes, ImageData& out) = 0;

    // Sound effects by full path. load is false when the file is missing or
    // unreadable; the engine then logs once and plays nothing.
    [[nodiscard]] virtual bool loadEffect(const std::string& path) = 0;
    virtual int playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;

    /// The user's data folder (settings live there); created if missing.
    virtual std::string dataDir() = 0;
    /// Starts the system's opener with url as one argument, no shell.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace engine
