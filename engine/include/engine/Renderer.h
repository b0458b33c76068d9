// What the scene graph hands to a backend to draw: textured quads in design
// space, with colour modulation and a blend function.
#pragma once

#include "engine/Geometry.h"
#include "engine/Texture.h"

#include <cstddef>

namespace engine {

/// GL-style blend factors (the values particle files use).
enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    SrcColor = 0x0300,
    OneMinusSrcColor = 0x0301,
    SrcAlpha = 0x0302,
    OneMinusSrcAlpha = 0x0303,
    DstAlpha = 0x0304,
    OneMinusDstAlpha = 0x0305,
    DstColor = 0x0306,
    OneMinusDstColor = 0x0307,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    static constexpr BlendFunc normal() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    /// Source zero, destination one minus source alpha: erases where opaque.
    static constexpr BlendFunc erase() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool isErase() const { return src == BlendFactor::Zero && dst == BlendFactor::OneMinusSrcAlpha; }
    bool isAdditive() const { return dst == BlendFactor::One; }
};

/// One textured quad. The quad's local space is (0, 0)..(source.w, source.h)
/// with y up; transform maps it into design space.
struct DrawQuad {
    const Texture* texture = nullptr;
    IntRect source;
    Affine transform;
    Color4B color;  // modulation; a is the opacity
    BlendFunc blend;
    bool flipX = false;  // mirror the picture inside its quad
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;  // clears to opaque black
    virtual void drawQuad(const DrawQuad& quad) = 0;
    /// count quads drawn in order, as many drawQuad calls; a backend may send
    /// them to the device in one call.
    virtual void drawQuads(const DrawQuad* quads, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            drawQuad(quads[i]);
        }
    }
    /// A flat rectangle in design space (the fade's black veil).
    virtual void fillRect(const Rect& rect, Color4B color) = 0;
    virtual void endFrame() = 0;
    /// Output pixels covered by the quads of the frame drawn last, overlaps
    /// counted as often as drawn (a measure of the frame's work); 0 when the
    /// backend does not count.
    virtual double pixelsCovered() const { return 0; }
};

}  // namespace engine
