// An offscreen RGBA picture of a given pixel size, shown like a sprite.
// Its pixels live on the CPU (straight alpha); drawing into it rasterises
// there, so what a draw or an erase did can be read back exactly.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <memory>

namespace engine {

class RenderTarget : public Node {
public:
    static std::unique_ptr<RenderTarget> create(int widthPx, int heightPx);

    /// Starts drawing into the picture.
    void begin();
    /// Starts drawing after clearing every pixel to the colour.
    void beginWithClear(Color4B color);
    /// Draws node (and its children) as the screen would show it: design
    /// point (x, y) lands on pixel column x, row height - 1 - y. Only
    /// between begin and end.
    void drawNode(Node& node);
    /// Ends drawing; the changed pixels are shown from the next frame.
    void end();

    int widthPx() const { return m_texture->width(); }
    int heightPx() const { return m_texture->height(); }
    /// Pixel (x, y) counted from the top-left.
    Color4B pixel(int x, int y) const;
    const std::shared_ptr<Texture>& texture() const { return m_texture; }

protected:
    void draw(Renderer& renderer, const Affine& world) override;

private:
    RenderTarget() = default;

    std::shared_ptr<Texture> m_texture;
    bool m_drawing = false;
    IntRect m_changed;
    // Where pixels may be other than fully transparent: the union of what was
    // drawn since the last clear (all of it after a clear to a colour). The
    // picture is shown over this box only.
    IntRect m_content;
};

/// Rasterises quads on the CPU into a texture's pixels. Used by render
/// targets; exposed for tests and tools.
class CpuRasterizer : public Renderer {
public:
    explicit CpuRasterizer(Texture& target) : m_target(target) {}
    void beginFrame() override {}
    void drawQuad(const DrawQuad& quad) override;
    void fillRect(const Rect& rect, Color4B color) override;
    void endFrame() override {}
    /// Pixels touched so far.
    const IntRect& changed() const { return m_changed; }

private:
    Texture& m_target;
    IntRect m_changed;
};

}  // namespace engine
