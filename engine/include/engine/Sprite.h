// A picture from an image file (through the texture cache), centred on its
// position (anchor 0.5, 0.5).
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class Sprite : public Node {
public:
    /// A missing or broken file gives the placeholder picture (and one log
    /// line), never nothing.
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);

    /// Gives the sprite another picture; its content size follows.
    void setTexture(const std::string& file);
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& getTexture() const { return m_texture; }
    /// The part of the picture shown, in pixels from the top-left.
    void setTextureRect(const IntRect& rect);
    const IntRect& getTextureRect() const { return m_rect; }

    /// Mirrors the picture along x (the bounding box stays).
    void setFlippedX(bool flipped) { m_flipX = flipped; }
    bool isFlippedX() const { return m_flipX; }
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

protected:
    Sprite();
    void draw(Renderer& renderer, const Affine& world) override;

private:
    std::shared_ptr<Texture> m_texture;
    IntRect m_rect;
    bool m_flipX = false;
    BlendFunc m_blend;
};

}  // namespace engine
