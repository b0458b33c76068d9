// The phone screen profiles: a few exact pixel sizes move the corner
// buttons (isIphone5, i5_Width).
#pragma once

/// Sets isIphone5 and i5_Width from the screen size in pixels; the first
/// matching size wins, no match changes nothing.
void applyScreenProfile(float width, float height);
