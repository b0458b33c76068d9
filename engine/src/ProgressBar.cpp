// A bar-type progress display over a sprite's picture.
#include "engine/ProgressBar.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<ProgressBar> ProgressBar::create(const std::string& file) {
    std::unique_ptr<ProgressBar> bar(new ProgressBar);
    bar->m_texture = Engine::get().textures().get(file);
    bar->setContentSize(
        Size(static_cast<float>(bar->m_texture->width()), static_cast<float>(bar->m_texture->height())));
    bar->setAnchorPoint({0.5f, 0.5f});
    return bar;
}

void ProgressBar::setPercentage(float percent) {
    m_percent = std::clamp(percent, 0.0f, 100.0f);
}

Rect ProgressBar::filledRect() const {
    const float alpha = m_percent / 100.0f;
    // Along an axis with rate 1 the shown part is alpha of the picture,
    // placed so that it grows out of the midpoint; rate 0 shows it whole.
    const float ox = (1 - m_rate.x) + alpha * m_rate.x;
    const float oy = (1 - m_rate.y) + alpha * m_rate.y;
    const float minX = m_midpoint.x * (1 - ox);
    const float minY = m_midpoint.y * (1 - oy);
    const Size s = getContentSize();
    return {minX * s.width, minY * s.height, ox * s.width, oy * s.height};
}

void ProgressBar::draw(Renderer& renderer, const Affine& world) {
    if (!m_texture || getOpacity() == 0) {
        return;
    }
    const Rect r = filledRect();
    const int x0 = static_cast<int>(std::floor(r.minX()));
    const int x1 = static_cast<int>(std::ceil(r.maxX()));
    const int y0 = static_cast<int>(std::floor(r.minY()));
    const int y1 = static_cast<int>(std::ceil(r.maxY()));
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    DrawQuad q;
    q.texture = m_texture.get();
    // Texture rows count from the top; content y from the bottom.
    q.source = {x0, m_texture->height() - y1, x1 - x0, y1 - y0};
    Affine offset;
    offset.tx = static_cast<float>(x0);
    offset.ty = static_cast<float>(y0);
    q.transform = world * offset;
    const Color3B c = getColor();
    q.color = {c.r, c.g, c.b, getOpacity()};
    renderer.drawQuad(q);
}

}  // namespace engine
