// Rectangles and affine transforms.
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Rect::containsPoint(Vec2 p) const {
    if (isEmpty()) {
        return false;
    }
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    if (isEmpty() || o.isEmpty()) {
        return false;
    }
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::inverse() const {
    const float det = determinant();
    if (det == 0) {
        return {};
    }
    const float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect transformRect(const Affine& t, const Rect& rect) {
    const Vec2 corners[4] = {t.apply({rect.minX(), rect.minY()}), t.apply({rect.maxX(), rect.minY()}),
                             t.apply({rect.minX(), rect.maxY()}), t.apply({rect.maxX(), rect.maxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

QuadPlacement decompose(const Affine& t, float width, float height) {
    QuadPlacement q;
    q.center = t.apply({width * 0.5f, height * 0.5f});
    const float sx = std::sqrt(t.a * t.a + t.b * t.b);
    float sy = std::sqrt(t.c * t.c + t.d * t.d);
    q.mirrored = t.determinant() < 0;
    // The x axis direction gives the rotation; y-up space, clockwise positive.
    q.rotation = -std::atan2(t.b, t.a) * 180.0f / 3.14159265358979f;
    q.width = sx * width;
    q.height = sy * height;
    if (q.mirrored) {
        // A mirror along x is a flip of the picture plus a half-turn when the
        // x axis points left; keep the x axis's own direction and flip.
        q.rotation = -std::atan2(-t.b, -t.a) * 180.0f / 3.14159265358979f;
    }
    return q;
}

}  // namespace engine
