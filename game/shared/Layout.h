// The design space and the layout factors every screen and view lays out by.
#pragma once

#include "engine/Geometry.h"

/// Every layout is given in this design space, stretched to the screen.
constexpr engine::Size kDesignSize{1024, 768};

/// A design point with an offset in screen units added after scaling.
struct OffsetPoint {
    engine::Vec2 design;
    engine::Vec2 offset;
};

/// The layout factors of a layer, computed from the window size when it is
/// built: a design point (x, y) stands at (x * POSX, y * POSY). With the
/// stretch policy all three are 1.
struct LayoutFactors {
    float POSX = 1;
    float POSY = 1;
    float POSAVG = 1;

    void computeLayoutFactors();
    /// Design point to layer coordinates.
    engine::Vec2 at(float x, float y) const { return {x * POSX, y * POSY}; }
    engine::Vec2 at(engine::Vec2 p) const { return at(p.x, p.y); }
    engine::Vec2 at(const OffsetPoint& p) const { return at(p.design) + p.offset; }
    /// A rectangle whose corner is a design point and whose size is in
    /// screen units.
    engine::Rect rectAt(const engine::Rect& r) const {
        return {r.origin.x * POSX, r.origin.y * POSY, r.size.width, r.size.height};
    }
};
