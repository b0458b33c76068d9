// Render targets and the CPU rasteriser that draws into them.
#include "engine/RenderTarget.h"

#include "engine/Log.h"

#include "NodeInternals.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Sizes below 1 are raised to 1, so the target has at least one pixel: a request for 0 by -5 gives
// a 1 by 1 picture. The pixels start fully clear.
std::unique_ptr<RenderTarget> RenderTarget::create(int widthPx, int heightPx) {
    std::unique_ptr<RenderTarget> rt(new RenderTarget);
    ImageData img;
    img.width = std::max(1, widthPx);
    img.height = std::max(1, heightPx);
    img.rgba.assign(static_cast<std::size_t>(img.width * img.height * 4), 0);
    rt->m_texture = std::make_shared<Texture>(std::move(img), "render target");
    rt->setContentSize(
        Size(static_cast<float>(rt->m_texture->width()), static_cast<float>(rt->m_texture->height())));
    rt->setAnchorPoint({0.5f, 0.5f});
    return rt;
}

// Swaps in a new, clear texture whose whole-pixel box encloses the area, so what was drawn before
// is gone. An area from x 10.3 to 20.2 gives x0 = 10 and w = 21 - 10 = 11. Both boxes are emptied
// because they were counted in the old texture's pixels.
void RenderTarget::cover(const Rect& area) {
    const int x0 = static_cast<int>(std::floor(area.minX())), y0 = static_cast<int>(std::floor(area.minY()));
    const int w = std::max(1, static_cast<int>(std::ceil(area.maxX())) - x0);
    const int h = std::max(1, static_cast<int>(std::ceil(area.maxY())) - y0);
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    m_texture = std::make_shared<Texture>(std::move(img), "render target");
    m_originX = x0;
    m_originY = y0;
    m_changed = {};
    m_content = {};
    setContentSize(Size(static_cast<float>(w), static_cast<float>(h)));
    setAnchorPoint({0.5f, 0.5f});
    // The anchor is the middle, so the position must be the middle of the box: with x0 = 10 and w
    // = 11 it is 15.5, which puts the left edge back at 10.
    setPosition(static_cast<float>(x0) + 0.5f * static_cast<float>(w),
                static_cast<float>(y0) + 0.5f * static_cast<float>(h));
}

Rect RenderTarget::area() const {
    return {static_cast<float>(m_originX), static_cast<float>(m_originY), static_cast<float>(widthPx()),
            static_cast<float>(heightPx())};
}

// Restarts the changed box only. m_content is kept, since pixels from earlier passes are still in
// the picture.
void RenderTarget::begin() {
    m_drawing = true;
    m_changed = {};
}

// Overwrites every pixel, alpha included, without blending, so the whole target counts as changed.
void RenderTarget::beginWithClear(Color4B c) {
    begin();
    std::uint8_t* p = m_texture->mutablePixels();
    const std::size_t n = static_cast<std::size_t>(widthPx() * heightPx());
    for (std::size_t i = 0; i < n; ++i) {
        p[i * 4 + 0] = c.r;
        p[i * 4 + 1] = c.g;
        p[i * 4 + 2] = c.b;
        p[i * 4 + 3] = c.a;
    }
    m_changed = {0, 0, widthPx(), heightPx()};
    // A clear colour leaves nothing to show, so the content box becomes empty instead of full.
    m_content = c.a == 0 ? IntRect{} : m_changed;
}

void RenderTarget::drawNode(Node& node) {
    if (!m_drawing) {
        log("render target: drawNode outside begin/end ignored");
        return;
    }
    // The rasteriser lives for this one call, so its changed box has to be merged into ours before
    // it goes. It writes straight into the texture's pixels, which pixel() can therefore read
    // before end().
    CpuRasterizer raster(*m_texture, m_originX, m_originY);
    const Affine parent = node.getParent() ? node.getParent()->nodeToWorldTransform() : Affine::identity();
    NodeInternals::visit(node, raster, parent);
    m_changed = m_changed.unite(raster.changed());
    // The content box only grows here, even for an erase, which reports its box like any other
    // quad. It shrinks again only through a clear or cover().
    m_content = m_content.unite(raster.changed());
}

void RenderTarget::end() {
    m_drawing = false;
    if (!m_changed.isEmpty()) {
        m_texture->markDirty(m_changed);
        // A pixel of margin, so filtering at the box's edge sees what it did.
        m_texture->setCoverage(m_content.isEmpty() ? IntRect{}
                                                   : IntRect{m_content.x - 1, m_content.y - 1,
                                                             m_content.w + 2, m_content.h + 2});
    }
    m_changed = {};
}

// Rows count from the top. A position outside the picture reads as clear black, so callers need
// not check the range.
Color4B RenderTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= widthPx() || y >= heightPx()) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* p = m_texture->pixels() + static_cast<std::size_t>((y * widthPx() + x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

// Turns a point, with y counted upwards, into a pixel, with rows counted downwards. With origin 0
// and height 100, y 0.5 is row 100 - 1 - 0 = 99, the bottom one, and y 99.9 is row 0.
Color4B RenderTarget::pixelAt(Vec2 point) const {
    const int x = static_cast<int>(std::floor(point.x)) - m_originX;
    const int y = m_originY + heightPx() - 1 - static_cast<int>(std::floor(point.y));
    return pixel(x, y);
}

// Gives the middle of the pixel, so pixelAt() on the result finds the same pixel again: row 99 of
// 100 gives y 0 + 100 - 99 - 0.5 = 0.5.
Vec2 RenderTarget::pointOfPixel(int x, int y) const {
    return {static_cast<float>(m_originX + x) + 0.5f, static_cast<float>(m_originY + heightPx() - y) - 0.5f};
}

// Rounds outwards to every pixel the rectangle touches, then clips to the picture. With origin 0
// and height 100, y from 10.5 to 20.2 gives rows floor(79.8) = 79 up to ceil(89.5) = 90, so 11
// rows. A rectangle wholly outside gives an empty box.
IntRect RenderTarget::pixelsOver(const Rect& world) const {
    const float top = static_cast<float>(m_originY + heightPx());
    const int x0 = std::max(0, static_cast<int>(std::floor(world.minX())) - m_originX);
    const int x1 = std::min(widthPx(), static_cast<int>(std::ceil(world.maxX())) - m_originX);
    const int y0 = std::max(0, static_cast<int>(std::floor(top - world.maxY())));
    const int y1 = std::min(heightPx(), static_cast<int>(std::ceil(top - world.minY())));
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The way back from pixelsOver(). The lower edge is the row below the box's last one: rows 79 to
// 89 of 100 give y = 100 - 79 - 11 = 10 and height 11, which encloses the rectangle that was asked
// for.
Rect RenderTarget::areaOf(const IntRect& pixels) const {
    return {static_cast<float>(m_originX + pixels.x),
            static_cast<float>(m_originY + heightPx() - pixels.y - pixels.h), static_cast<float>(pixels.w),
            static_cast<float>(pixels.h)};
}

void RenderTarget::draw(Renderer& renderer, const Affine& world) {
    DrawQuad q;
    q.texture = m_texture.get();
    q.source = {0, 0, widthPx(), heightPx()};
    q.transform = world;
    const Color3B c = getColor();
    q.color = {c.r, c.g, c.b, getOpacity()};
    renderer.drawQuad(q);
}

// --- CPU rasteriser --------------------------------------------------------------

namespace {
// std::lround of a colour channel (0..255.x), without the library call: a
// float is exact as a double, so adding one half there rounds as it does
// (the channel is never negative, where truncation would round the other way).
std::uint8_t roundHalfUp(float v) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(v) + 0.5));
}
// static_cast<int>(std::floor(v)) for |v| < 2^31, without the library call.
int floorToInt(float v) {
    // The cast cuts towards zero, which is one too high for a negative fraction: -0.5 becomes 0,
    // is found greater than v and is lowered to -1, while -2.0 stays -2.
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}
}  // namespace

// Works backwards from the target: each pixel middle inside the clipped bounds is mapped through
// the inverse transform into the quad, and the source is sampled there. Every target pixel is thus
// visited at most once, and enlarging leaves no holes.
void CpuRasterizer::drawQuad(const DrawQuad& quad) {
    if (!quad.texture || quad.source.isEmpty()) {
        return;
    }
    const int tw = m_target.width(), th = m_target.height();
    const float qw = static_cast<float>(quad.source.w), qh = static_cast<float>(quad.source.h);
    // Design (x, y) is pixel (x - originX, top - y); bound the quad in
    // pixels. Pixel middles are taken in design points, so where a pixel
    // lies on the screen it samples the same whatever the area.
    const float top = static_cast<float>(m_originY + th);
    const Rect bounds = transformRect(quad.transform, Rect(0, 0, qw, qh));
    // Clipping to the target here is what keeps the index into dp in range, as the loops test it
    // no further.
    const int px0 = std::max(0, static_cast<int>(std::floor(bounds.minX())) - m_originX);
    const int px1 = std::min(tw, static_cast<int>(std::ceil(bounds.maxX())) - m_originX);
    const int py0 = std::max(0, static_cast<int>(std::floor(top - bounds.maxY())));
    const int py1 = std::min(th, static_cast<int>(std::ceil(top - bounds.minY())));
    if (px1 <= px0 || py1 <= py0) {
        return;
    }
    const Affine inv = quad.transform.inverse();
    const Texture& src = *quad.texture;
    const std::uint8_t* sp = src.pixels();
    std::uint8_t* dp = m_target.mutablePixels();
    const int modA = quad.color.a;
    const bool erase = quad.blend.isErase();
    const bool add = quad.blend.isAdditive();
    // A picture drawn scaled or turned is sampled between its pixels, as the
    // screen filters it (an erase keeps its exact, unfiltered shape).
    const Affine& t = quad.transform;
    // Pure moves and mirrorings (a or d of -1) keep the source's exact pixels; a scale of 1.5 or
    // any turn is filtered.
    const bool smooth = !erase && (t.b != 0 || t.c != 0 || std::fabs(t.a) != 1 || std::fabs(t.d) != 1);
    const int sw = quad.source.w, sh = quad.source.h;
    // Takes a column and row within the source box, counted from its left and top. Clamping
    // repeats the edge pixels, so filtering at the border does not pull in a neighbouring picture
    // from the same texture. The flip comes after the clamp, so u stays in quad order.
    auto texel = [&](int u, int v) {
        u = std::clamp(u, 0, sw - 1);
        v = std::clamp(v, 0, sh - 1);
        if (quad.flipX) {
            u = sw - 1 - u;
        }
        const int x = std::clamp(quad.source.x + u, 0, src.width() - 1);
        const int y = std::clamp(quad.source.y + v, 0, src.height() - 1);
        return sp + static_cast<std::size_t>((y * src.width() + x) * 4);
    };
    std::uint8_t filtered[4];
    for (int py = py0; py < py1; ++py) {
        const float dy = static_cast<float>(m_originY + th - py) - 0.5f;
        for (int px = px0; px < px1; ++px) {
            const Vec2 local = inv.apply({static_cast<float>(m_originX + px) + 0.5f, dy});
            // The bounds of a turned quad are larger than the quad, so their corners are dropped
            // here. The right and top edges are excluded, so a pixel middle on an edge shared by
            // two quads is not claimed by both.
            if (local.x < 0 || local.y < 0 || local.x >= qw || local.y >= qh) {
                continue;
            }
            int u = static_cast<int>(local.x);
            if (quad.flipX) {
                u = quad.source.w - 1 - u;
            }
            // local.y counts up from the quad's bottom, rows count down from its top: with a
            // height of 10, local.y 0.5 is row 9.
            const int v = quad.source.h - 1 - static_cast<int>(local.y);
            const int sx = quad.source.x + u, sy = quad.source.y + v;
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) {
                continue;
            }
            const std::uint8_t* s = sp + static_cast<std::size_t>((sy * src.width() + sx) * 4);
            if (smooth) {
                // Bilinear over premultiplied colour, back to straight alpha.
                const float fx = local.x - 0.5f, fy = qh - local.y - 0.5f;
                // fx and fy are measured from pixel middles. local.x 2.25 gives fx 1.75, so u0 = 1
                // and ax = 0.75: three quarters of the weight goes to column 2. Near the left
                // edge, local.x 0.2 gives u0 = -1, which texel() clamps to 0.
                const int u0 = floorToInt(fx), v0 = floorToInt(fy);
                const float ax = fx - static_cast<float>(u0), ay = fy - static_cast<float>(v0);
                // The alpha first: a pixel it leaves clear needs no colour.
                const std::uint8_t* q[4];
                float wk[4];
                float alpha = 0;
                for (int k = 0; k < 4; ++k) {
                    // The low bit of k picks the left or right column, the high bit the upper or
                    // lower row.
                    q[k] = texel(u0 + (k & 1), v0 + (k >> 1));
                    // The weight includes the sample's alpha, so the colour hidden in clear pixels
                    // cannot tint the edges.
                    wk[k] = ((k & 1) ? ax : 1 - ax) * ((k >> 1) ? ay : 1 - ay) * q[k][3];
                    alpha += wk[k];
                }
                filtered[3] = roundHalfUp(alpha);
                // The same product as sa below, so this skips only pixels that would be dropped
                // there anyway.
                if (filtered[3] * modA / 255 == 0) {
                    continue;
                }
                for (int c = 0; c < 3; ++c) {
                    float acc = 0;
                    for (int k = 0; k < 4; ++k) {
                        acc += wk[k] * q[k][c];
                    }
                    // Dividing by the summed alpha undoes the weighting. Red 200 at alpha 255
                    // mixed half and half with a clear pixel gives alpha 127.5 and acc 25500, so
                    // the red stays 200.
                    filtered[c] = alpha > 0 ? roundHalfUp(acc / alpha) : 0;
                }
                s = filtered;
            }
            std::uint8_t* d = dp + static_cast<std::size_t>((py * tw + px) * 4);
            const int sa = s[3] * modA / 255;
            if (sa == 0) {
                continue;
            }
            if (erase) {
                // Only the alpha is lowered and the colour bytes stay: alpha 200 under an erase of
                // 128 becomes 200 * 127 / 255 = 99.
                d[3] = static_cast<std::uint8_t>(d[3] * (255 - sa) / 255);
                continue;
            }
            const int sr = s[0] * quad.color.r / 255, sg = s[1] * quad.color.g / 255,
                      sb = s[2] * quad.color.b / 255;
            if (add) {
                d[0] = static_cast<std::uint8_t>(std::min(255, d[0] + sr * sa / 255));
                d[1] = static_cast<std::uint8_t>(std::min(255, d[1] + sg * sa / 255));
                d[2] = static_cast<std::uint8_t>(std::min(255, d[2] + sb * sa / 255));
                // Taking the larger alpha lets a glow added onto a clear pixel show, without
                // making an already covered one more opaque.
                d[3] = static_cast<std::uint8_t>(std::max<int>(d[3], sa));
                continue;
            }
            // Straight-alpha "over" (onto a clear pixel: the source itself).
            const int da = d[3];
            if (da == 0) {
                d[0] = static_cast<std::uint8_t>(sr);
                d[1] = static_cast<std::uint8_t>(sg);
                d[2] = static_cast<std::uint8_t>(sb);
                d[3] = static_cast<std::uint8_t>(sa);
                continue;
            }
            const int outA = sa + da * (255 - sa) / 255;
            if (outA == 0) {
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const int sc = k == 0 ? sr : (k == 1 ? sg : sb);
                d[k] = static_cast<std::uint8_t>((sc * sa + d[k] * da * (255 - sa) / 255) / outA);
            }
            d[3] = static_cast<std::uint8_t>(outA);
        }
    }
    // Reports the whole clipped box, including pixels skipped in the loop, so it may be larger
    // than what was painted.
    m_changed = m_changed.unite({px0, py0, px1 - px0, py1 - py0});
}

// Replaces the pixels outright, alpha included. Edges round outwards, so x from 1.5 to 3.2 fills
// columns 1 to 3 completely.
void CpuRasterizer::fillRect(const Rect& rect, Color4B color) {
    const int tw = m_target.width(), th = m_target.height();
    const float top = static_cast<float>(m_originY + th);
    const int px0 = std::max(0, static_cast<int>(std::floor(rect.minX())) - m_originX);
    const int px1 = std::min(tw, static_cast<int>(std::ceil(rect.maxX())) - m_originX);
    const int py0 = std::max(0, static_cast<int>(std::floor(top - rect.maxY())));
    const int py1 = std::min(th, static_cast<int>(std::ceil(top - rect.minY())));
    std::uint8_t* dp = m_target.mutablePixels();
    for (int py = py0; py < py1; ++py) {
        for (int px = px0; px < px1; ++px) {
            std::uint8_t* d = dp + static_cast<std::size_t>((py * tw + px) * 4);
            d[0] = color.r;
            d[1] = color.g;
            d[2] = color.b;
            d[3] = color.a;
        }
    }
    // Off the target the loops simply do not run, but the width or height could be negative here,
    // so the box must not be merged.
    if (px1 > px0 && py1 > py0) {
        m_changed = m_changed.unite({px0, py0, px1 - px0, py1 - py0});
    }
}

}  // namespace engine
