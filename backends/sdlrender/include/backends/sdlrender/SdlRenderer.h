// The engine's Renderer over an SDL_Renderer: uploads pictures once (and the
// changed rectangle of pictures that change), and draws each quad with one
// SDL_RenderCopyExF on SDL's software renderer, or each run of quads that
// share a picture and a blend mode with one SDL_RenderGeometry elsewhere.
// Design space (origin bottom-left, y up) is stretched over the output on
// both axes.
#pragma once

#include "engine/Renderer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace backends {

class SdlRenderer : public engine::Renderer {
public:
    /// Draws with renderer, which stays the caller's.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setDesignSize(engine::Size size) { m_design = size; }
    engine::Size designSize() const { return m_design; }
    /// Smooth (linear) scaling of pictures instead of nearest pixel; applies
    /// to pictures uploaded from then on.
    void setSmoothScaling(bool on) { m_smooth = on; }
    /// Draws each frame at the design size into a texture of its own and
    /// scales the finished frame to the output once (endFrame), when the
    /// output is of another size. For SDL's software renderer, which
    /// otherwise stretches every scaled picture into a temporary surface.
    void setDrawAtDesignSize(bool on);
    bool drawsAtDesignSize() const { return m_atDesignSize; }
    /// Each picture drawn only over the box of its pixels that are not fully
    /// transparent (on by default).
    void setDrawOnlyBoxes(bool on) { m_onlyBoxes = on; }
    /// Opaque pictures drawn opaque with normal blending copied without
    /// blending (on by default; the same pixels).
    void setCopyOpaquePictures(bool on) { m_opaqueCopies = on; }
    /// Unturned, unmirrored quads drawn by plain (scaled) copies on the copy
    /// path instead of SDL's rotating copy (on by default; the same pixels).
    void setPlainCopiesWhenUnturned(bool on) { m_plainCopies = on; }
    /// What opaque pictures drawn later hide is not drawn: a quad wholly
    /// under them is left out, and the rows of an unscaled quad that they
    /// hide from edge to edge are cut off (on by default; the same pixels).
    /// The frame's quads are then sent at endFrame.
    void setLeaveOutHidden(bool on) { m_leaveOutHidden = on; }

    void beginFrame() override;
    void drawQuad(const engine::DrawQuad& quad) override;
    void drawQuads(const engine::DrawQuad* quads, std::size_t count) override;
    void fillRect(const engine::Rect& rect, engine::Color4B color) override;
    void endFrame() override;

    /// Where a quad lands on the output: the destination rectangle in pixels
    /// (origin top-left), the clockwise angle about its centre and whether
    /// the picture is mirrored. Uses the output size of the last beginFrame.
    struct Placement {
        float x = 0, y = 0, w = 0, h = 0;
        double angle = 0;
        bool flip = false;
    };
    Placement place(const engine::DrawQuad& quad) const;

    /// The uploaded copy of texture, uploading or refreshing it as needed.
    /// nullptr when SDL refuses the picture.
    SDL_Texture* textureFor(const engine::Texture& texture);
    /// Uploaded pictures currently held.
    std::size_t cachedTextureCount() const { return m_cache.size(); }
    /// Whole pictures uploaded since the renderer was made.
    std::uint64_t uploadCount() const { return m_uploads; }

    SDL_Renderer* sdlRenderer() const { return m_renderer; }

    /// How quads reach SDL: one SDL_RenderCopyExF each, or runs of quads
    /// with one picture and blend mode as one SDL_RenderGeometry. Chosen per
    /// renderer (copies on the software renderer, where they are faster);
    /// benchmarks set it to compare.
    enum class QuadPath { Copy, Geometry };
    void setQuadPath(QuadPath path);
    QuadPath quadPath() const { return m_path; }
    /// SDL calls that drew quads since the last beginFrame.
    int drawCallCount() const { return m_drawCalls; }
    /// Output pixels the quads drawn since the last beginFrame covered (the
    /// area of each quad as placed, overlaps counted as often as drawn).
    double pixelsCovered() const override { return m_pixelsCovered; }

private:
    struct Entry {
        std::weak_ptr<const engine::Texture> owner;
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        bool streaming = false;
        engine::Texture::Coverage coverage;
    };

    // One quad (or fill, texture nullptr) of the frame, sent at endFrame.
    struct Item {
        SDL_Texture* texture = nullptr;
        engine::DrawQuad quad;
        int blend = 0;
        engine::Texture::Coverage coverage;
        engine::Rect rect;  // a fill's
        engine::Color4B color;
        bool hidden = false;
    };
    /// Marks the items that opaque pixels drawn after them hide, and cuts
    /// off their hidden rows.
    void leaveOutHidden();
    void send(const Item& item);
    void fill(const engine::Rect& rect, engine::Color4B color);

    SDL_Texture* textureFor(const engine::Texture& texture, engine::Texture::Coverage& coverage);
    static bool trimToBox(engine::DrawQuad& quad, const engine::IntRect& box);
    float outputScale() const {
        return m_design.width > 0 && m_design.height > 0
                   ? static_cast<float>(m_outW) * static_cast<float>(m_outH) /
                         (m_design.width * m_design.height)
                   : 1.0f;
    }
    SDL_Texture* upload(const engine::Texture& texture, bool streaming);
    void refresh(Entry& entry, const engine::Texture& texture);
    void sweep();
    // blend is an SDL_BlendMode.
    void copyQuad(SDL_Texture* texture, const engine::DrawQuad& quad, int blend);
    void queueQuad(SDL_Texture* texture, const engine::DrawQuad& quad, int blend);
    void flushBatch();
    void beginDesignTarget();

    SDL_Renderer* m_renderer;
    engine::Size m_design{1024, 768};
    int m_outW = 0;
    int m_outH = 0;
    bool m_smooth = false;
    // The design-size frame (setDrawAtDesignSize), made when first needed;
    // drawing goes into it when m_intoTarget.
    bool m_atDesignSize = false;
    bool m_intoTarget = false;
    SDL_Texture* m_designTarget = nullptr;
    std::unordered_map<std::uint64_t, Entry> m_cache;
    // Consecutive quads mostly share a picture (particles, tiles).
    std::uint64_t m_lastId = 0;
    Entry* m_last = nullptr;
    // Pictures not owned by a shared_ptr cannot be watched; their uploads
    // live for one frame.
    std::vector<SDL_Texture*> m_transient;

    // The run of quads not yet sent (Geometry path): one picture, one blend.
    QuadPath m_path = QuadPath::Copy;
    int m_drawCalls = 0;
    double m_pixelsCovered = 0;
    std::uint64_t m_uploads = 0;
    bool m_onlyBoxes = true;
    bool m_opaqueCopies = true;
    bool m_plainCopies = true;
    bool m_leaveOutHidden = true;
    std::vector<Item> m_items;
    SDL_Texture* m_batchTexture = nullptr;
    int m_batchBlend = 0;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace backends
