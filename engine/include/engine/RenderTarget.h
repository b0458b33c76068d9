// An offscreen RGBA picture of a given pixel size, shown like a sprite.
// Its pixels live on the CPU (straight alpha); drawing into it rasterises
// there, so what a draw or an erase did can be read back exactly.
//
// The pixels cover a rectangle of the world's design space in whole points
// (its area): pixel column x holds design x in [area.x + x, area.x + x + 1),
// row 0 the area's top. A target made by create(w, h) covers (0, 0, w, h);
// cover() moves it over another rectangle.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <memory>

namespace engine {

class RenderTarget : public Node {
public:
    static std::unique_ptr<RenderTarget> create(int widthPx, int heightPx);

    /// Makes the picture cover area (rounded out to whole points; at least a
    /// point a side), every pixel fully transparent, and places the node
    /// over it: at the area's middle, anchored there, for a parent drawn at
    /// the world's place and scale.
    void cover(const Rect& area);
    /// The rectangle of the world's design space the pixels cover.
    Rect area() const;

    /// Starts drawing into the picture.
    void begin();
    /// Starts drawing after clearing every pixel to the colour.
    void beginWithClear(Color4B color);
    /// Draws node (and its children) as the screen would show it, each
    /// design point on the pixel of the area over it. Only between begin and
    /// end.
    void drawNode(Node& node);
    /// Ends drawing; the changed pixels are shown from the next frame.
    void end();

    int widthPx() const { return m_texture->width(); }
    int heightPx() const { return m_texture->height(); }
    /// Pixel (x, y) counted from the top-left.
    Color4B pixel(int x, int y) const;
    /// The pixel over a design point of the world (transparent off the area).
    Color4B pixelAt(Vec2 point) const;
    /// The middle of pixel (x, y), in the world's design space.
    Vec2 pointOfPixel(int x, int y) const;
    /// The pixels over a rectangle of the world's design space, cut to the
    /// picture (empty when it misses it).
    IntRect pixelsOver(const Rect& world) const;
    /// The rectangle of the world's design space that pixels cover.
    Rect areaOf(const IntRect& pixels) const;
    const std::shared_ptr<Texture>& texture() const { return m_texture; }

protected:
    void draw(Renderer& renderer, const Affine& world) override;

private:
    RenderTarget() = default;

    std::shared_ptr<Texture> m_texture;
    int m_originX = 0, m_originY = 0;  // the area's bottom-left corner, design points
    bool m_drawing = false;
    IntRect m_changed;
    // Where pixels may be other than fully transparent: the union of what was
    // drawn since the last clear (all of it after a clear to a colour). The
    // picture is shown over this box only.
    IntRect m_content;
};

/// Rasterises quads on the CPU into a texture's pixels. Used by render
/// targets; exposed for tests and tools. Pixel column x holds design x in
/// [originX + x, originX + x + 1), row 0 the top of the pixels' area (whose
/// bottom is at design y originY).
class CpuRasterizer : public Renderer {
public:
    explicit CpuRasterizer(Texture& target, int originX = 0, int originY = 0)
        : m_target(target), m_originX(originX), m_originY(originY) {}
    void beginFrame() override {}
    void drawQuad(const DrawQuad& quad) override;
    void fillRect(const Rect& rect, Color4B color) override;
    void endFrame() override {}
    /// Pixels touched so far.
    const IntRect& changed() const { return m_changed; }

private:
    Texture& m_target;
    int m_originX, m_originY;
    IntRect m_changed;
};

}  // namespace engine
