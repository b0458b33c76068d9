// Quads in design space drawn through SDL_RenderCopyExF or SDL_RenderGeometry.
#include "backends/sdlrender/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace backends {
namespace {

// Textures hold straight alpha, which SDL's BLEND mode expects; an additive
// destination (particles) maps to ADD. SDL's software renderer takes no
// custom blend mode, so everything else draws as normal blending.
SDL_BlendMode blendModeOf(const engine::BlendFunc& blend) {
    return blend.isAdditive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Quads carry const pictures, but taking the changed rectangle is upload
// bookkeeping, and every Texture is made non-const (it lives in a shared_ptr).
engine::IntRect takeDirty(const engine::Texture& texture) {
    return const_cast<engine::Texture&>(texture).takeDirty();
}

const std::uint8_t* pixelAt(const engine::Texture& texture, int x, int y) {
    return texture.pixels() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width()) +
                               static_cast<std::size_t>(x)) *
                                  4;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (m_renderer != nullptr) {
        SDL_GetRendererOutputSize(m_renderer, &m_outW, &m_outH);
        // SDL's software renderer turns geometry back into copies at best and
        // rasterises turned quads as triangles, several times slower than its
        // rotating copy: it keeps one copy per quad.
        // It also stretches every scaled picture into a temporary surface:
        // it draws at the design size and scales the whole frame once.
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name != nullptr) {
            if (SDL_strcmp(info.name, "software") != 0) {
                m_path = QuadPath::Geometry;
            } else {
                m_atDesignSize = true;
            }
        }
    }
}

SdlRenderer::~SdlRenderer() {
    for (auto& item : m_cache) {
        SDL_DestroyTexture(item.second.texture);
    }
    for (SDL_Texture* texture : m_transient) {
        SDL_DestroyTexture(texture);
    }
    if (m_designTarget != nullptr) {
        SDL_DestroyTexture(m_designTarget);
    }
}

void SdlRenderer::setDrawAtDesignSize(bool on) {
    m_atDesignSize = on;
    if (!on && m_designTarget != nullptr) {
        SDL_DestroyTexture(m_designTarget);
        m_designTarget = nullptr;
    }
}

void SdlRenderer::beginDesignTarget() {
    m_intoTarget = false;
    const int w = static_cast<int>(m_design.width), h = static_cast<int>(m_design.height);
    if (!m_atDesignSize || (m_outW == w && m_outH == h) || w <= 0 || h <= 0) {
        return;
    }
    if (m_designTarget == nullptr) {
        m_designTarget =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (m_designTarget == nullptr) {
            m_atDesignSize = false;  // the renderer has no targets: draw as before
            return;
        }
        SDL_SetTextureScaleMode(m_designTarget, m_smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(m_designTarget, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(m_renderer, m_designTarget) == 0) {
        m_intoTarget = true;
        m_outW = w;
        m_outH = h;
    }
}

void SdlRenderer::sweep() {
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
    m_last = nullptr;
    for (SDL_Texture* texture : m_transient) {
        SDL_DestroyTexture(texture);
    }
    m_transient.clear();
}

void SdlRenderer::beginFrame() {
    m_vertices.clear();
    m_indices.clear();
    m_batchTexture = nullptr;
    m_drawCalls = 0;
    m_pixelsCovered = 0;
    sweep();
    SDL_GetRendererOutputSize(m_renderer, &m_outW, &m_outH);
    beginDesignTarget();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::endFrame() {
    if (m_leaveOutHidden) {
        leaveOutHidden();
    }
    for (const Item& item : m_items) {
        if (!item.hidden) {
            send(item);
        }
    }
    m_items.clear();
    flushBatch();
    if (m_intoTarget) {
        // The finished frame, scaled once over the whole output.
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, m_designTarget, nullptr, nullptr);
        m_intoTarget = false;
        SDL_GetRendererOutputSize(m_renderer, &m_outW, &m_outH);
    }
    // Queued commands reach the output now, so a surface can be read back.
    SDL_RenderFlush(m_renderer);
}

SDL_Texture* SdlRenderer::upload(const engine::Texture& texture, bool streaming) {
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                                       streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       texture.width(), texture.height());
    if (t == nullptr) {
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, m_smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_UpdateTexture(t, nullptr, texture.pixelsForUpload(), texture.width() * 4);
    ++m_uploads;
    // The renderer holds the picture now; the CPU copy goes unless the game
    // reads it.
    texture.uploaded();
    return t;
}

void SdlRenderer::refresh(Entry& entry, const engine::Texture& texture) {
    // The dirty rectangle may have been taken by another renderer; then the
    // whole picture goes up again.
    engine::IntRect dirty = takeDirty(texture);
    entry.version = texture.version();
    if (!entry.streaming) {
        // First change of a picture uploaded as static: it is one that
        // changes, so it moves to a streaming texture.
        SDL_Texture* t = upload(texture, true);
        if (t != nullptr) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = t;
            entry.streaming = true;
        }
        return;
    }
    if (dirty.isEmpty()) {
        dirty = {0, 0, texture.width(), texture.height()};
    }
    const SDL_Rect rect{dirty.x, dirty.y, dirty.w, dirty.h};
    SDL_UpdateTexture(entry.texture, &rect, pixelAt(texture, dirty.x, dirty.y), texture.width() * 4);
}

SDL_Texture* SdlRenderer::textureFor(const engine::Texture& texture) {
    engine::Texture::Coverage ignored;
    return textureFor(texture, ignored);
}

SDL_Texture* SdlRenderer::textureFor(const engine::Texture& texture, engine::Texture::Coverage& coverage) {
    const std::uint64_t id = texture.id();
    coverage = {{0, 0, texture.width(), texture.height()}, false, {}};
    Entry* entry = nullptr;
    if (m_last != nullptr && m_lastId == id) {
        entry = m_last;
    } else {
        auto it = m_cache.find(id);
        if (it != m_cache.end()) {
            entry = &it->second;
        }
    }
    if (entry == nullptr) {
        if (texture.width() <= 0 || texture.height() <= 0) {
            return nullptr;
        }
        std::weak_ptr<const engine::Texture> owner = texture.weak_from_this();
        // A picture that already changed is one that changes.
        const bool streaming = texture.version() != 0;
        SDL_Texture* t = upload(texture, streaming);
        if (t == nullptr) {
            return nullptr;
        }
        takeDirty(texture);
        if (owner.expired()) {
            m_transient.push_back(t);
            return t;
        }
        entry = &m_cache[id];
        entry->owner = std::move(owner);
        entry->texture = t;
        entry->version = texture.version();
        entry->streaming = streaming;
        // Known now that the pixels were decoded for the upload.
        entry->coverage = texture.coverage();
    } else if (entry->version != texture.version()) {
        if (entry->texture == m_batchTexture) {
            flushBatch();  // queued quads show the picture as it was
        }
        refresh(*entry, texture);
        // A picture that changes is drawn whole, or over the box it gives.
        entry->coverage = texture.coverage();
    }
    m_lastId = id;
    m_last = entry;  // unordered_map elements keep their address
    coverage = entry->coverage;
    return entry->texture;
}

SdlRenderer::Placement SdlRenderer::place(const engine::DrawQuad& quad) const {
    // Scale design space to output pixels first, so a stretched output keeps
    // rotated quads in place; y still points up until the centre is flipped.
    const float kx = m_design.width > 0 ? static_cast<float>(m_outW) / m_design.width : 1.0f;
    const float ky = m_design.height > 0 ? static_cast<float>(m_outH) / m_design.height : 1.0f;
    const engine::Affine toPixels{kx, 0, 0, ky, 0, 0};
    const engine::QuadPlacement q = engine::decompose(
        toPixels * quad.transform, static_cast<float>(quad.source.w), static_cast<float>(quad.source.h));
    Placement p;
    p.w = q.width;
    p.h = q.height;
    p.x = q.center.x - q.width * 0.5f;
    p.y = (static_cast<float>(m_outH) - q.center.y) - q.height * 0.5f;
    p.angle = q.rotation;
    p.flip = quad.flipX != q.mirrored;
    return p;
}

void SdlRenderer::setQuadPath(QuadPath path) {
    flushBatch();
    m_path = path;
}

bool SdlRenderer::trimToBox(engine::DrawQuad& quad, const engine::IntRect& box) {
    const engine::IntRect s = quad.source;
    const int x0 = std::max(s.x, box.x), y0 = std::max(s.y, box.y);
    const int x1 = std::min(s.x + s.w, box.x + box.w), y1 = std::min(s.y + s.h, box.y + box.h);
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    if (x0 == s.x && y0 == s.y && x1 == s.x + s.w && y1 == s.y + s.h) {
        return true;
    }
    // The kept rectangle's corner in the quad's local space (y up, row
    // source.y at the top; a flipped picture runs right to left).
    const float ox = static_cast<float>(quad.flipX ? (s.x + s.w) - x1 : x0 - s.x);
    const float oy = static_cast<float>((s.y + s.h) - y1);
    quad.transform = quad.transform * engine::Affine{1, 0, 0, 1, ox, oy};
    quad.source = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SdlRenderer::drawQuad(const engine::DrawQuad& given) {
    if (given.texture == nullptr || given.source.isEmpty() || given.color.a == 0) {
        return;
    }
    engine::Texture::Coverage coverage;
    SDL_Texture* texture = textureFor(*given.texture, coverage);
    if (texture == nullptr) {
        return;
    }
    engine::DrawQuad quad = given;
    // Pixels that are fully transparent change nothing: they are not drawn.
    if (m_onlyBoxes && !trimToBox(quad, coverage.box)) {
        return;
    }
    SDL_BlendMode blend = blendModeOf(quad.blend);
    // An opaque picture drawn opaque over normal blending is a plain copy.
    if (m_opaqueCopies && coverage.opaque && quad.color.a == 255 && blend == SDL_BLENDMODE_BLEND) {
        blend = SDL_BLENDMODE_NONE;
    }
    Item item;
    item.texture = texture;
    item.quad = quad;
    item.blend = blend;
    item.coverage = coverage;
    m_items.push_back(item);
}

void SdlRenderer::send(const Item& item) {
    if (item.texture == nullptr) {
        fill(item.rect, item.color);
    } else if (m_path == QuadPath::Geometry) {
        queueQuad(item.texture, item.quad, item.blend);
    } else {
        copyQuad(item.texture, item.quad, item.blend);
    }
}

namespace {
// Output pixels as whole numbers, [x0, x1) x [y0, y1), y down.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    bool holds(const PixelBox& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
};
bool isWhole(float v) {
    return std::floor(v) == v;
}
}  // namespace

void SdlRenderer::leaveOutHidden() {
    // From the last item to the first: what is drawn later hides it.
    std::vector<PixelBox> hiding;
    for (std::size_t i = m_items.size(); i-- > 0;) {
        Item& item = m_items[i];
        if (item.texture == nullptr) {
            if (item.color.a == 255) {
                const float kx = m_design.width > 0 ? static_cast<float>(m_outW) / m_design.width : 1.0f;
                const float ky = m_design.height > 0 ? static_cast<float>(m_outH) / m_design.height : 1.0f;
                const engine::Rect& r = item.rect;
                hiding.push_back({static_cast<int>(std::ceil(r.minX() * kx)),
                                  static_cast<int>(std::ceil(static_cast<float>(m_outH) - r.maxY() * ky)),
                                  static_cast<int>(std::floor(r.maxX() * kx)),
                                  static_cast<int>(std::floor(static_cast<float>(m_outH) - r.minY() * ky))});
            }
            continue;
        }
        const Placement p = place(item.quad);
        if (p.angle != 0 || p.w <= 0 || p.h <= 0) {
            continue;
        }
        // A pixel wider on every side: a filtered picture may reach it.
        const PixelBox outer{static_cast<int>(std::floor(p.x)) - 1, static_cast<int>(std::floor(p.y)) - 1,
                             static_cast<int>(std::ceil(p.x + p.w)) + 1,
                             static_cast<int>(std::ceil(p.y + p.h)) + 1};
        if (std::any_of(hiding.begin(), hiding.end(), [&](const PixelBox& h) { return h.holds(outer); })) {
            item.hidden = true;
            continue;
        }
        engine::IntRect& s = item.quad.source;
        // Drawn pixel for pixel: its hidden top and bottom rows are left out
        // exactly.
        const bool exact =
            p.w == static_cast<float>(s.w) && p.h == static_cast<float>(s.h) && isWhole(p.x) && isWhole(p.y);
        if (exact) {
            const int x0 = static_cast<int>(p.x), y0 = static_cast<int>(p.y);
            const int x1 = x0 + s.w, y1 = y0 + s.h;
            int top = y0, bottom = y1;
            for (const PixelBox& h : hiding) {
                if (h.x0 <= x0 && h.x1 >= x1) {
                    if (h.y0 <= top && h.y1 > top) {
                        top = h.y1;
                    }
                    if (h.y0 < bottom && h.y1 >= bottom) {
                        bottom = h.y0;
                    }
                }
            }
            if (bottom <= top) {
                item.hidden = true;
                continue;
            }
            if (top != y0 || bottom != y1) {
                trimToBox(item.quad, {s.x, s.y + (top - y0), s.w, bottom - top});
            }
        } else if (m_path == QuadPath::Geometry && !p.flip) {
            // Scaled on the GPU (the picture's texels interpolated across the
            // quad): whole rows that land well inside what hides them, a
            // filter's reach in from its edges, are left out.
            const float k = p.h / static_cast<float>(s.h);
            const float reach = std::ceil(k) + 1;
            int cutTop = 0, cutBottom = 0;
            for (const PixelBox& h : hiding) {
                if (static_cast<float>(h.x0) <= p.x && static_cast<float>(h.x1) >= p.x + p.w) {
                    if (static_cast<float>(h.y0) <= p.y && static_cast<float>(h.y1) > p.y) {
                        cutTop =
                            std::max(cutTop, static_cast<int>((static_cast<float>(h.y1) - reach - p.y) / k));
                    }
                    if (static_cast<float>(h.y0) < p.y + p.h && static_cast<float>(h.y1) >= p.y + p.h) {
                        cutBottom = std::max(
                            cutBottom, static_cast<int>((p.y + p.h - static_cast<float>(h.y0) - reach) / k));
                    }
                }
            }
            if (cutTop + cutBottom >= s.h) {
                item.hidden = true;
                continue;
            }
            if (cutTop > 0 || cutBottom > 0) {
                trimToBox(item.quad, {s.x, s.y + cutTop, s.w, s.h - cutTop - cutBottom});
            }
        }
        // What it hides of the items before it: the rows it draws opaque.
        if (item.quad.color.a != 255) {
            continue;
        }
        int r0 = s.y, r1 = s.y + s.h;
        if (item.blend != SDL_BLENDMODE_NONE) {
            const engine::IntRect& rows = item.coverage.opaqueRows;
            if (item.blend != SDL_BLENDMODE_BLEND || rows.isEmpty()) {
                continue;
            }
            r0 = std::max(r0, rows.y);
            r1 = std::min(r1, rows.y + rows.h);
        }
        const Placement q = place(item.quad);
        const float k = q.h / static_cast<float>(s.h);
        const float top = q.y + static_cast<float>(r0 - s.y) * k,
                    bottom = q.y + static_cast<float>(r1 - s.y) * k;
        // Scaled, a pixel in from each edge, where filtering may still see
        // the rows beyond.
        // Past the output's edges nothing is drawn: an edge there reaches as
        // far as anything.
        const int in = exact ? 0 : 1;
        constexpr int kFar = 1 << 24;
        const float outW = static_cast<float>(m_outW), outH = static_cast<float>(m_outH);
        const PixelBox box{q.x <= 0 ? -kFar : static_cast<int>(std::ceil(q.x)) + in,
                           top <= 0 ? -kFar : static_cast<int>(std::ceil(top)) + in,
                           q.x + q.w >= outW ? kFar : static_cast<int>(std::floor(q.x + q.w)) - in,
                           bottom >= outH ? kFar : static_cast<int>(std::floor(bottom)) - in};
        if (!box.isEmpty()) {
            hiding.push_back(box);
        }
    }
}

void SdlRenderer::drawQuads(const engine::DrawQuad* quads, std::size_t count) {
    // Runs of one picture and blend mode join the queued run in drawQuad.
    for (std::size_t i = 0; i < count; ++i) {
        drawQuad(quads[i]);
    }
}

void SdlRenderer::copyQuad(SDL_Texture* texture, const engine::DrawQuad& quad, int blend) {
    const Placement p = place(quad);
    if (p.w <= 0 || p.h <= 0) {
        return;
    }
    m_pixelsCovered += static_cast<double>(p.w) * static_cast<double>(p.h);
    const SDL_Rect src{quad.source.x, quad.source.y, quad.source.w, quad.source.h};
    const SDL_FRect dst{p.x, p.y, p.w, p.h};
    // The software renderer leaves modulation changed on the texture, so it
    // is set before every copy.
    SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(texture, quad.color.a);
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blend));
    if (m_plainCopies && !p.flip && p.angle == 0) {
        // SDL's software renderer sends every SDL_RenderCopyExF through its
        // rotating blitter, even unturned; a plain copy gives the same
        // pixels at less than half the cost (particles, scaled sprites).
        SDL_RenderCopyF(m_renderer, texture, &src, &dst);
    } else {
        SDL_RenderCopyExF(m_renderer, texture, &src, &dst, p.angle, nullptr,
                          p.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    ++m_drawCalls;
}

void SdlRenderer::queueQuad(SDL_Texture* texture, const engine::DrawQuad& quad, int blend) {
    m_pixelsCovered += static_cast<double>(std::abs(quad.transform.determinant())) * quad.source.w *
                       quad.source.h * outputScale();
    if (texture != m_batchTexture || blend != m_batchBlend) {
        flushBatch();
        m_batchTexture = texture;
        m_batchBlend = blend;
    }
    // The quad's corners through design space to output pixels (y down); the
    // transform already holds any mirroring, flipX mirrors the picture.
    const float kx = m_design.width > 0 ? static_cast<float>(m_outW) / m_design.width : 1.0f;
    const float ky = m_design.height > 0 ? static_cast<float>(m_outH) / m_design.height : 1.0f;
    const engine::Affine t = engine::Affine{kx, 0, 0, -ky, 0, static_cast<float>(m_outH)} * quad.transform;
    const float tw = 1.0f / static_cast<float>(quad.texture->width());
    const float th = 1.0f / static_cast<float>(quad.texture->height());
    const float w = static_cast<float>(quad.source.w), h = static_cast<float>(quad.source.h);
    float u0 = static_cast<float>(quad.source.x) * tw,
          u1 = static_cast<float>(quad.source.x + quad.source.w) * tw;
    if (quad.flipX) {
        std::swap(u0, u1);
    }
    const float vTop = static_cast<float>(quad.source.y) * th,
                vBottom = static_cast<float>(quad.source.y + quad.source.h) * th;
    const SDL_Color c{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    const int first = static_cast<int>(m_vertices.size());
    auto corner = [&](float x, float y, float u, float v) {
        const engine::Vec2 p = t.apply({x, y});
        m_vertices.push_back(SDL_Vertex{{p.x, p.y}, c, {u, v}});
    };
    corner(0, 0, u0, vBottom);  // local y points up: row source.y is at the top
    corner(w, 0, u1, vBottom);
    corner(w, h, u1, vTop);
    corner(0, h, u0, vTop);
    for (int i : {0, 1, 2, 0, 2, 3}) {
        m_indices.push_back(first + i);
    }
}

void SdlRenderer::flushBatch() {
    if (m_indices.empty()) {
        return;
    }
    SDL_SetTextureBlendMode(m_batchTexture, static_cast<SDL_BlendMode>(m_batchBlend));
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

void SdlRenderer::fillRect(const engine::Rect& rect, engine::Color4B color) {
    if (rect.isEmpty() || color.a == 0) {
        return;
    }
    Item item;
    item.rect = rect;
    item.color = color;
    m_items.push_back(item);
}

void SdlRenderer::fill(const engine::Rect& rect, engine::Color4B color) {
    flushBatch();
    const float kx = m_design.width > 0 ? static_cast<float>(m_outW) / m_design.width : 1.0f;
    const float ky = m_design.height > 0 ? static_cast<float>(m_outH) / m_design.height : 1.0f;
    const SDL_FRect r{rect.minX() * kx, static_cast<float>(m_outH) - rect.maxY() * ky, rect.size.width * kx,
                      rect.size.height * ky};
    SDL_SetRenderDrawBlendMode(m_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(m_renderer, &r);
}

}  // namespace backends
