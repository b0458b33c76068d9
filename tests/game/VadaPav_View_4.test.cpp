// Vada pav eating view: bites through the canvas and the repeated ending.
#include "recipes/vadapav/VadaPav_View_4.h"
#include "screens/setting_penal.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;
using testing_support::GameFixture;

namespace {

struct VadaPavView4Test : ::testing::Test, GameFixture {
    VadaPav_View_4* view = nullptr;
    void SetUp() override {
        show(VadaPav_View_4::createScene());
        view = layer<VadaPav_View_4>();
    }
    RenderTarget* canvas() { return view->frame.biteCanvas(); }
    // Copies the canvas, four bytes to a pixel, so that the picture taken before a tap stays
    // unchanged when the bite alters the texture.
    std::vector<std::uint8_t> pixels() {
        const auto& t = canvas()->texture();
        return {t->pixels(), t->pixels() + t->width() * t->height() * 4};
    }
};

TEST_F(VadaPavView4Test, ABiteMakesTheCanvasTransparentUnderTheStampAndNowhereElse) {
    // The vada pav is in the canvas, its pictures hidden.
    EXPECT_EQ(canvas()->pixel(513, 768 - 314).a, 255);
    const auto before = pixels();
    tap({513, 314});
    const auto after = pixels();
    const Rect bite = view->frame.biteStamp()->getBoundingBox();
    int erased = 0, changedOutside = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const std::size_t i = static_cast<std::size_t>((y * 1024 + x) * 4);
            const bool changed = std::memcmp(&before[i], &after[i], 4) != 0;
            // Row 0 is the top of the picture while the stamp's box counts y upwards, so the row
            // is flipped and the pixel's centre tested: row 454 gives y = 313.5, just under the
            // tap at 314.
            const bool inside = bite.containsPoint({x + 0.5f, 767 - y + 0.5f});
            // Byte 3 is alpha. Only pixels going from fully opaque to fully clear count, so parts
            // of the box that were empty before or are not wiped do not matter.
            if (inside && before[i + 3] == 255 && after[i + 3] == 0)
                ++erased;
            if (!inside && changed)
                ++changedOutside;
        }
    }
    EXPECT_GT(erased, 1000);
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(view->frame.biteCount(), 1);
}

TEST_F(VadaPavView4Test, TheSeventeenthTouchFinishesAndEveryFurtherSeventeenthRepeatsIt) {
    // Sixteen taps, x from 110 to 260, stop one short of the ending.
    for (int i = 1; i <= 16; ++i) {
        tap({100.0f + i * 10, 600});  // anywhere counts, even off the dish
    }
    EXPECT_TRUE(canvas()->isVisible());
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 0);
    tap({200, 600});
    EXPECT_FALSE(canvas()->isVisible());
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 1);
    // The count starts over at the ending, so the next one takes a full seventeen touches again,
    // although the canvas is now hidden.
    EXPECT_EQ(view->frame.biteCount(), 0);
    frames(2);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 1);
    seconds(0.6);
    EXPECT_EQ(view->frame.settingsPanel->button(2)->getTag(), setting_penal::kActiveTag);
    for (int i = 0; i < 17; ++i) {
        tap({300, 650});
    }
    frames(2);
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 2);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 2);
}

// The button's press does not keep the touch from the bite counter.
TEST_F(VadaPavView4Test, ATapOnMoreAppsAlsoBites) {
    tap({964, 708});
    EXPECT_EQ(view->frame.biteCount(), 1);
}

}  // namespace
