/*
 * Compares the screen size exactly with one of two tables, chosen by orientation, and sets the
 * shared layout globals on the first match.
 */
#include "app/ScreenProfile.h"

#include "app/GameState.h"

namespace {
struct Profile {
    float w, h;
    int inset;  // i5_Width, or -1 to leave it
};

constexpr Profile kLandscape[] = {
    {480, 320, -1}, {960, 640, -1}, {1920, 320, -1}, {568, 320, -1}, {1136, 640, -1}, {1334, 750, 60},
};
constexpr Profile kPortrait[] = {
    {320, 480, -1}, {640, 960, -1}, {320, 568, -1}, {640, 1136, -1}, {750, 1334, 60},
};
}  // namespace

void applyScreenProfile(float w, float h) {
    auto match = [&](const auto& table) {
        for (const Profile& p : table) {
            if (p.w == w && p.h == h) {
                isIphone5 = true;
                if (p.inset >= 0) {
                    i5_Width = p.inset;
                }
                return;
            }
        }
    };
    // A square screen goes to the portrait table and matches nothing there.
    if (w > h) {
        match(kLandscape);
    } else {
        match(kPortrait);
    }
}
