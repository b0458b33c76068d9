// The seam a backend implements: screen, drawing, asset bytes, image
// decoding, sound, the user's data folder and the system's URL opener. No
// backend type crosses it.
#pragma once

#include "engine/Geometry.h"
#include "engine/Texture.h"

#include <cstddef>
#include <cstdint>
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

    /// Every asset read goes through here: the bytes of the asset at path (as
    /// the engine names it), at most maxBytes. False, with why, for anything
    /// that is missing, not a regular file, larger than maxBytes or
    /// unreadable. With headOnly, the first maxBytes bytes (or fewer) of a
    /// larger file are enough. Called from the picture worker thread too.
    /// Plain files by default.
    [[nodiscard]] virtual bool readAsset(const std::string& path, std::size_t maxBytes,
                                         std::vector<std::uint8_t>& out, std::string& why,
                                         bool headOnly = false);

    /// Whether the assets of a group of scenes (a name the game and the
    /// platform's packaging share) are there to be read. A platform that
    /// downloads them in the background answers false until they have
    /// arrived (and shows its own progress meanwhile); files on disk are
    /// always there.
    virtual bool assetsReady(const std::string& /*group*/) { return true; }

    /// Decodes PNG, JPEG or TIFF bytes into straight-alpha RGBA. Called from
    /// the picture worker thread too.
    [[nodiscard]] virtual bool decodeImage(const std::vector<std::uint8_t>& bytes, ImageData& out) = 0;
    /// Whether the next scene's pictures are decoded on a worker thread while
    /// the fade to it runs (a window draws every frame; headless draws only
    /// for shots, and then decodes only what it draws).
    virtual bool decodesAhead() const { return false; }
    /// Whether, having no worker thread, the platform decodes a new scene's
    /// pictures on the main thread between its frames
    /// (TextureCache::decodeBetweenFrames), so that no frame decodes them all.
    virtual bool decodesBetweenFrames() const { return false; }

    // Sound effects by full path. The engine has read and checked bytes (the
    // file's contents); load is false when the platform cannot use them, and
    // the engine then logs once and plays nothing.
    [[nodiscard]] virtual bool loadEffect(const std::string& path,
                                          const std::vector<std::uint8_t>& bytes) = 0;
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

/// Reads a plain file as Platform::readAsset describes, with POSIX calls: a
/// folder, a device or a pipe is refused before anything is read.
[[nodiscard]] bool readPlainFile(const std::string& path, std::size_t maxBytes,
                                 std::vector<std::uint8_t>& out, std::string& why, bool headOnly = false);

}  // namespace engine
