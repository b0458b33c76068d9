// Samosa eating view: bites through the canvas, the fourteenth touch ends
// the dish, and every further fourteenth repeats the ending.
#include "recipes/samosa/SamosaView_7.h"

#include "engine/ParticleSystem.h"
#include "screens/setting_penal.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::GameFixture;

namespace {

constexpr Vec2 kSamosa{522, 285};

struct SamosaView7Test : ::testing::Test, GameFixture {
    SamosaView_7* view = nullptr;
    void SetUp() override {
        show(SamosaView_7::createScene());
        view = layer<SamosaView_7>();
        ASSERT_NE(view, nullptr);
    }
    RenderTarget* canvas() { return view->frame.biteCanvas(); }
    // The canvas's alpha at a point of the layer (the canvas is placed so
    // that both coincide).
    int alphaAt(Vec2 p) { return canvas()->pixel(static_cast<int>(p.x), 767 - static_cast<int>(p.y)).a; }
};

TEST_F(SamosaView7Test, TheSamosaIsInTheCanvasAndABiteErasesIt) {
    EXPECT_FALSE(view->samosa()->isVisible());
    EXPECT_EQ(canvas()->getPosition(), Vec2(512, 384));
    EXPECT_EQ(canvas()->getLocalZOrder(), 10);
    EXPECT_EQ(alphaAt(kSamosa), 255);
    EXPECT_EQ(alphaAt({100, 600}), 0);
    // The hand points at the samosa after 0.3 s; the first touch hides it.
    seconds(0.4);
    Hint* hints = view->frame.hintLayer;
    EXPECT_NE(hints->hand()->getPosition(), hints->parked());
    tap(kSamosa);
    EXPECT_EQ(hints->hand()->getPosition(), hints->parked());
    EXPECT_EQ(alphaAt(kSamosa), 0);
    EXPECT_EQ(view->frame.biteCount(), 1);
}

TEST_F(SamosaView7Test, TheFourteenthTouchFinishesWhereverTheTouchesLand) {
    tap({964, 708});  // the more-apps button bites too
    EXPECT_EQ(view->frame.biteCount(), 1);
    seconds(1.0);  // the button's MoreApp has enabled input again
    key();         // and shown the grown-ups' gate: the back key closes it
    for (int i = 2; i <= 13; ++i) {
        tap({100.0f + i * 10, 600});  // off the samosa
    }
    EXPECT_EQ(view->frame.biteCount(), 13);
    EXPECT_TRUE(canvas()->isVisible());
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 0);
    tap({200, 600});
    EXPECT_FALSE(canvas()->isVisible());
    EXPECT_EQ(view->frame.biteCount(), 0);
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 1);
    frames(2);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 1);
    seconds(0.6);
    EXPECT_EQ(view->frame.settingsPanel->button(2)->getTag(), setting_penal::kActiveTag);
    EXPECT_EQ(sceneName(), "SamosaView_7");  // the view stays
    for (int i = 0; i < 14; ++i) {
        tap({300, 650});
    }
    frames(2);
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 2);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 2);
}

TEST_F(SamosaView7Test, TheDustIsCreatedBeforeTheTitleSoItDrawsBelowIt) {
    int dust = -1, title = -1, i = 0;
    for (const auto& child : view->getChildren()) {
        if (dust < 0 && dynamic_cast<ParticleSystem*>(child.get())) {
            dust = i;
        }
        auto* s = dynamic_cast<Sprite*>(child.get());
        if (s && s->getTexture() && s->getTexture()->name() == "samosaTitle.png") {
            title = i;
        }
        ++i;
    }
    ASSERT_GE(dust, 0);
    EXPECT_LT(dust, title);
}

}  // namespace
