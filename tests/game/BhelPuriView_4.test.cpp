// Bhel puri eating view: bites through the canvas, the eleventh finishes the
// dish, and every further eleventh repeats the ending.
#include "recipes/bhelpuri/BhelPuriView_4.h"

#include "app/GameState.h"
#include "screens/setting_penal.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::GameFixture;

namespace {

// Well inside the drawn dish: the canvas is opaque here and still opaque 80 to the right.
constexpr Vec2 kDish{539, 282};

struct BhelPuriView4Test : ::testing::Test, GameFixture {
    BhelPuriView_4* view = nullptr;
    void SetUp() override {
        whichLevelSelected = 6;  // cooking bhel puri
        show(BhelPuriView_4::createScene());
        view = layer<BhelPuriView_4>();
        ASSERT_NE(view, nullptr);
    }
    RenderTarget* canvas() { return view->frame.biteCanvas(); }
    // Canvas rows count down from the top while view y counts up from the bottom, so y 282 is read
    // from row 485.
    std::uint8_t alphaAt(Vec2 p) {
        return canvas()->pixel(static_cast<int>(p.x), 767 - static_cast<int>(p.y)).a;
    }
};

TEST_F(BhelPuriView4Test, TheDishIsInTheCanvasAndABiteErasesUnderTheStamp) {
    EXPECT_FALSE(view->bhelPuri()->isVisible());
    EXPECT_EQ(alphaAt(kDish), 255);
    EXPECT_EQ(alphaAt({100, 100}), 0);
    // On the dish but outside the stamp; it must be opaque before the tap, or the check after it
    // would not show that a bite stays local.
    const Vec2 beside{kDish.x + 80, kDish.y};
    ASSERT_EQ(alphaAt(beside), 255);
    tap(kDish);
    EXPECT_EQ(alphaAt(kDish), 0);
    EXPECT_EQ(alphaAt(beside), 255);
    EXPECT_EQ(view->frame.biteCount(), 1);
}

TEST_F(BhelPuriView4Test, TheEleventhTouchFinishesAndEveryFurtherEleventhRepeatsIt) {
    // Touches run from x 120 to 300 and stop one short of the ending.
    for (int i = 1; i <= 10; ++i) {
        tap({100.0f + i * 20, 600});  // anywhere counts, even beside the dish
    }
    EXPECT_TRUE(canvas()->isVisible());
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 0);
    tap({200, 600});
    EXPECT_FALSE(canvas()->isVisible());
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 1);
    EXPECT_EQ(view->frame.biteCount(), 0);
    // The host call is traced within the touch itself, but the sound is only checked after two
    // more frames.
    frames(2);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 1);
    seconds(0.6);
    EXPECT_EQ(view->frame.settingsPanel->button(2)->getTag(), setting_penal::kActiveTag);
    // The canvas is hidden by now, yet touches still count from zero, so it takes eleven again.
    for (int i = 0; i < 11; ++i) {
        tap({300, 650});
    }
    frames(2);
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 2);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 2);
}

TEST_F(BhelPuriView4Test, AMoreAppsTapAlsoBitesAndTheLastDishHasNoNextButton) {
    tap({964, 708});
    EXPECT_EQ(view->frame.biteCount(), 1);
    // The button still exists, scaled to nothing, with level 6 selected in SetUp.
    EXPECT_EQ(view->frame.settingsPanel->nextButton()->getScaleX(), 0);
}

}  // namespace
