// The engine's Renderer over an SDL_Renderer: uploads pictures once (and the
// changed rectangle of pictures that change), and draws each quad with one
// SDL_RenderCopyExF. Design space (origin bottom-left, y up) is stretched
// over the output on both axes.
#pragma once

#include "engine/Renderer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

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

    void beginFrame() override;
    void drawQuad(const engine::DrawQuad& quad) override;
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

    SDL_Renderer* sdlRenderer() const { return m_renderer; }

private:
    struct Entry {
        std::weak_ptr<const engine::Texture> owner;
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        bool streaming = false;
    };

    SDL_Texture* upload(const engine::Texture& texture, bool streaming);
    void refresh(Entry& entry, const engine::Texture& texture);
    void sweep();

    SDL_Renderer* m_renderer;
    engine::Size m_design{1024, 768};
    int m_outW = 0;
    int m_outH = 0;
    bool m_smooth = false;
    std::unordered_map<std::uint64_t, Entry> m_cache;
    // Consecutive quads mostly share a picture (particles, tiles).
    std::uint64_t m_lastId = 0;
    Entry* m_last = nullptr;
    // Pictures not owned by a shared_ptr cannot be watched; their uploads
    // live for one frame.
    std::vector<SDL_Texture*> m_transient;
};

}  // namespace backends
