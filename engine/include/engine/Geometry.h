// Points, sizes, rectangles, colours and 2D affine transforms of the engine.
// Design space: 1024 x 768 points, origin bottom-left, y up.
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
};

/// Axis-aligned rectangle; origin is its bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    /// Edges included. An empty rectangle (a node at scale 0) contains nothing.
    bool containsPoint(Vec2 p) const;
    /// True when the two overlap or touch; empty rectangles intersect nothing.
    bool intersectsRect(const Rect& other) const;
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine identity() { return {}; }
    /// this * o: apply o first, then this.
    Affine operator*(const Affine& o) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const;
    float determinant() const { return a * d - b * c; }
};

/// Smallest axis-aligned rectangle holding rect after transform t.
Rect transformRect(const Affine& t, const Rect& rect);

/// A transform split into what a sprite blitter takes: the centre of the
/// unit-anchored quad, its drawn width and height (absolute), a clockwise
/// rotation in degrees and a mirror along x. Skew is approximated.
struct QuadPlacement {
    Vec2 center;
    float width = 0;
    float height = 0;
    float rotation = 0;
    bool mirrored = false;
};
QuadPlacement decompose(const Affine& t, float width, float height);

}  // namespace engine
