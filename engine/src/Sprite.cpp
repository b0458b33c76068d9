// Sprites, layers and scenes.
#include "engine/Sprite.h"

#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace engine {
namespace {
// Gives sprites a picture to draw and gives layers and scenes their size. setTexture selects the
// whole picture, setTextureRect narrows it and sets the content size, and draw turns the result
// into one quad. Layers and scenes take the design size once, in their constructors, or 1024 by
// 768 when there is no engine.
Size designSize() {
    Engine* e = Engine::current();
    return e ? e->scenes().getWinSize() : Size(1024, 768);
}
}  // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    std::unique_ptr<Sprite> s(new Sprite);
    s->setTexture(file);
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    std::unique_ptr<Sprite> s(new Sprite);
    s->setTexture(std::move(texture));
    return s;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(Engine::get().textures().get(file));
}

// Resets the rectangle to the whole picture, so a part must be chosen after the texture. A null
// texture leaves an empty rectangle, and draw then skips the sprite.
void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    m_texture = std::move(texture);
    if (m_texture) {
        setTextureRect({0, 0, m_texture->width(), m_texture->height()});
    } else {
        setTextureRect({});
    }
}

void Sprite::setTextureRect(const IntRect& rect) {
    m_rect = rect;
    setContentSize(Size(static_cast<float>(rect.w), static_cast<float>(rect.h)));
}

void Sprite::draw(Renderer& renderer, const Affine& world) {
    if (!m_texture || m_rect.isEmpty() || getOpacity() == 0) {
        return;
    }
    DrawQuad q;
    // The quad borrows the picture; m_texture keeps it alive.
    q.texture = m_texture.get();
    q.source = m_rect;
    q.transform = world;
    const Color3B c = getColor();
    q.color = {c.r, c.g, c.b, getOpacity()};
    q.blend = m_blend;
    q.flipX = m_flipX;
    renderer.drawQuad(q);
}

Layer::Layer() {
    setContentSize(designSize());
}

Scene::Scene() {
    setContentSize(designSize());
}

std::unique_ptr<Scene> Scene::create(std::string name) {
    auto s = std::make_unique<Scene>();
    // The scene manager uses this name in its trace and in messages about refused changes.
    s->setName(std::move(name));
    return s;
}

}  // namespace engine
