// The pani puri serving and eating view driven as a player would: five
// servings from each small bowl, five dips, the puris baked into the bite
// canvas; plus the spoon's order, input held off after each serving, misses,
// dipped puris and bites before the meal is served. The bites themselves are
// the eating views' suite.
#include "recipes/panipuri/PaniPuriView_6.h"
#include "engine/RenderTarget.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Sprite;
using engine::Vec2;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (the factors are 1 on the headless screen).
constexpr Vec2 kSpoonHome{388, 177};
constexpr Vec2 kBowls[] = {{538, 319}, {585, 207}, {784, 283}};
constexpr Vec2 kLargeBowlPani{789, 307};
constexpr Vec2 kPuris[] = {{109, 268}, {177, 312}, {287, 304}, {292, 229}, {191, 221}};
constexpr Vec2 kNowhere{600, 650};

// Frames after a release: input back, spoon home.
constexpr int kInputBack = 138;
constexpr int kSpoonBack = 216;
// Frames after a dip: the puri back on the plate; from the last dip: eating.
constexpr int kDipped = 156;
constexpr int kServed = 180;

struct PaniPuriView_6Test : ::testing::Test, testing_support::GameFixture {
    PaniPuriView_6* view = nullptr;

    void SetUp() override {
        show(PaniPuriView_6::createScene());
        view = layer<PaniPuriView_6>();
        ASSERT_NE(view, nullptr);
    }

    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    Sprite* hand() const { return view->frame.hintLayer->hand(); }
    engine::RenderTarget* canvas() const { return view->biteCanvas().canvas(); }
    int alphaAt(Vec2 p) const { return canvas()->pixelAt(p).a; }

    // One serving: the spoon taken at home and let go at `at`; then until it
    // is home again.
    void serve(Vec2 at = kNowhere) {
        drag(kSpoonHome, at, 0.1);
        frames(kSpoonBack);
    }
    void dip(int i) { drag(kPuris[i - 1], kLargeBowlPani, 0.1); }
    void playTo(int step) {
        while (seqNo() < step && seqNo() < 3) {
            serve();
        }
        if (step == 4) {
            for (int i = 1; i <= PaniPuriView_6::kPuris; ++i) {
                dip(i);
            }
            frames(kServed);
        }
    }
};

TEST_F(PaniPuriView_6Test, BuildsFivePurisWithMasalaAndAnEmptyCanvas) {
    EXPECT_EQ(seqNo(), 1);
    EXPECT_EQ(view->fillCount(), 0);
    EXPECT_EQ(view->selectedPuri(), 0);
    EXPECT_FALSE(view->isServed());
    EXPECT_TRUE(view->isUpdateScheduled());
    EXPECT_EQ(picture(view->paniBowl(1).back), "Common_SauceBowl_Back.png");
    EXPECT_EQ(picture(view->paniBowl(3).back), "Common_Bowl_Back.png");
    EXPECT_EQ(picture(view->paniBowl(3).front), "Common_Bowl_Front.png");
    EXPECT_EQ(picture(view->paniBowl(2).pani), "water_2.png");
    for (int i = 1; i <= PaniPuriView_6::kPuris; ++i) {
        const auto& p = view->puri(i);
        const Vec2 at = kPuris[i - 1];
        EXPECT_TRUE(near(p.shell->getPosition(), at));
        EXPECT_TRUE(near(p.masala->getPosition(), at + Vec2(10, 0)));
        EXPECT_TRUE(near(p.paniFirst->getPosition(), at + Vec2(10, 0)));
        EXPECT_TRUE(near(p.paniSecond->getPosition(), at + Vec2(0, 9)));
        EXPECT_FLOAT_EQ(p.shell->getScaleX(), 0.9f);
        EXPECT_FLOAT_EQ(p.paniFirst->getScale(), 0);
        EXPECT_FLOAT_EQ(p.paniSecond->getScale(), 0);
        EXPECT_EQ(picture(p.paniSecond), "waterInpuri_2.png");
    }
    EXPECT_EQ(canvas()->getLocalZOrder(), 10);
    EXPECT_EQ(view->biteCanvas().stamp()->getLocalZOrder(), -1);
    EXPECT_EQ(alphaAt(kPuris[0]), 0);
    frames(18);  // the hint, 0.3 s in, from the spoon to the first bowl
    EXPECT_TRUE(near(hand()->getPosition(), kSpoonHome));
}

// The hint hand plays on through a touch that does not move, serving or
// not, and goes at the finger's first move.
TEST_F(PaniPuriView_6Test, TheHintHandGoesAtTheFingersFirstMoveNotAtTheTouch) {
    frames(60);
    ASSERT_GT(hand()->numberOfRunningActions(), 0);
    tap(kSpoonHome);  // a serving that never moved
    EXPECT_EQ(view->selectedPuri(), 1);
    EXPECT_GT(hand()->numberOfRunningActions(), 0);
    frames(kSpoonBack);
    down(kSpoonHome);
    EXPECT_TRUE(dragging());
    EXPECT_GT(hand()->numberOfRunningActions(), 0);
    move(kSpoonHome + Vec2(4, 4));
    EXPECT_EQ(hand()->numberOfRunningActions(), 0);
    EXPECT_TRUE(near(hand()->getPosition(), view->frame.hintLayer->parked()));
    up(kSpoonHome + Vec2(4, 4));
}

TEST_F(PaniPuriView_6Test, PlaysThroughServingAndDippingUntilThePurisAreServed) {
    // Steps 1 and 2: five servings each, the puris strictly in turn.
    const float paniLeft[2][5] = {{0.9f, 0.8f, 0.7f, 0.6f, 0.4f}, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f}};
    for (int step = 1; step <= 2; ++step) {
        for (int i = 1; i <= PaniPuriView_6::kPuris; ++i) {
            // Let go far from the puri: it is served all the same.
            drag(kSpoonHome, kPuris[5 - i] + Vec2(300, 200), 0.1);
            EXPECT_EQ(view->selectedPuri(), i);
            EXPECT_FALSE(engine.input().isEnabled());
            frames(18);
            EXPECT_EQ(picture(view->puriSpoon()), step == 1 ? "WaterInSpoon_1.png" : "WaterInSpoon_2.png");
            EXPECT_TRUE(near(view->puriSpoon()->getPosition(), step == 1 ? Vec2(618, 423) : Vec2(663, 306)));
            frames(42);
            EXPECT_FLOAT_EQ(view->paniBowl(step).pani->getScale(), paniLeft[step - 1][i - 1]);
            frames(kInputBack - 60);
            EXPECT_TRUE(engine.input().isEnabled());
            EXPECT_TRUE(near(view->puriSpoon()->getPosition(), kPuris[i - 1] + Vec2(80, 130)));
            frames(180 - kInputBack);
            const auto& p = view->puri(i);
            if (step == 1) {
                EXPECT_FLOAT_EQ(p.paniFirst->getScale(), 0.9f);
            } else {
                EXPECT_FLOAT_EQ(p.paniSecond->getScaleX(), 0.6f);
            }
            frames(kSpoonBack - 180);
            EXPECT_TRUE(near(view->puriSpoon()->getPosition(), kSpoonHome));
            EXPECT_EQ(picture(view->puriSpoon()), "panipuri_spoon.png");
        }
        EXPECT_EQ(seqNo(), step + 1);
        EXPECT_EQ(view->fillCount(), 0);
    }
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 2);
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 10);

    // Step 3: each puri into the large bowl and back, dipped and tilted.
    for (int i = 1; i <= PaniPuriView_6::kPuris; ++i) {
        dip(i);
        const auto& p = view->puri(i);
        EXPECT_EQ(p.shell->getOpacity(), PaniPuriView_6::kDippedOpacity);
        frames(42);
        EXPECT_EQ(picture(p.shell), "waterInpuri_3.png");
        if (i < PaniPuriView_6::kPuris) {
            frames(kDipped - 42);
            EXPECT_TRUE(near(p.shell->getPosition(), kPuris[i - 1]));
            EXPECT_TRUE(near(p.paniSecond->getPosition(), kPuris[i - 1] + Vec2(0, 9)));
            EXPECT_FLOAT_EQ(p.masala->getRotation(), 20);
        }
    }
    EXPECT_EQ(seqNo(), PaniPuriView_6::kEatStep);
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 10) << "the puris are taken silently";

    // 3 s after the last dip the puris are one picture; the rest leaves.
    frames(kServed - 42 - 1);
    EXPECT_FALSE(view->isServed());
    frames(1);
    ASSERT_TRUE(view->isServed());
    for (int i = 1; i <= PaniPuriView_6::kPuris; ++i) {
        EXPECT_GE(alphaAt(kPuris[i - 1]), PaniPuriView_6::kDippedOpacity) << "puri " << i;
        EXPECT_FALSE(view->puri(i).shell->isVisible());
        EXPECT_FALSE(view->puri(i).paniSecond->isVisible());
    }
    EXPECT_EQ(alphaAt(kNowhere), 0);
    frames(30);
    EXPECT_TRUE(near(view->plate()->getPosition(), {247, 240}));
    EXPECT_TRUE(near(view->paniBowl(3).front->getPosition(), {1200, 283}));
    EXPECT_TRUE(near(view->puriSpoon()->getPosition(), {1500, 240}));

    // Step 4, the bites: the eating views' suite (EatingViews.test.cpp).
}

TEST_F(PaniPuriView_6Test, InputIsOffAfterEachServingAndTheSpoonIsTakenAgainOnTheWayHome) {
    drag(kSpoonHome, kNowhere, 0.1);
    frames(kInputBack - 2);
    tap(view->puriSpoon()->getPosition());  // lost: input is still off
    EXPECT_EQ(view->fillCount(), 1);
    frames(kSpoonBack - kInputBack - 10);  // flying home
    ASSERT_GT(view->puriSpoon()->numberOfRunningActions(), 0);
    drag(view->puriSpoon()->getPosition(), kNowhere, 0.1);
    EXPECT_EQ(view->fillCount(), 2);
    EXPECT_EQ(view->selectedPuri(), 2);
    frames(kSpoonBack + 30);
    EXPECT_TRUE(near(view->puriSpoon()->getPosition(), kSpoonHome));
    EXPECT_FLOAT_EQ(view->puri(2).paniFirst->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(view->puri(3).paniFirst->getScale(), 0);
}

TEST_F(PaniPuriView_6Test, AMissedPuriGoesBackAndADippedOneIsNotTakenAgain) {
    playTo(3);
    // Where puris 1 and 2 overlap, puri 2 is taken. Carried, its shell and
    // masala are at the finger, the pani 10 right and 9 up; let go off the
    // bowl.
    down({143, 290});
    move(kNowhere);
    EXPECT_EQ(view->selectedPuri(), 2);
    EXPECT_TRUE(near(view->puri(2).shell->getPosition(), kNowhere));
    EXPECT_TRUE(near(view->puri(2).masala->getPosition(), kNowhere));
    EXPECT_TRUE(near(view->puri(2).paniFirst->getPosition(), kNowhere + Vec2(10, 0)));
    EXPECT_TRUE(near(view->puri(2).paniSecond->getPosition(), kNowhere + Vec2(0, 9)));
    up(kNowhere);
    frames(30);
    EXPECT_TRUE(near(view->puri(2).shell->getPosition(), kPuris[1]));
    EXPECT_TRUE(near(view->puri(2).masala->getPosition(), kPuris[1] + Vec2(10, 0)));
    EXPECT_EQ(view->fillCount(), 0);
    // A dipped puri, back on the plate, is not taken again.
    dip(2);
    frames(kDipped);
    drag(kPuris[1], kLargeBowlPani, 0.1);
    EXPECT_EQ(view->fillCount(), 1);
    EXPECT_EQ(view->puri(2).shell->numberOfRunningActions(), 0);
    // The spoon is no longer taken either.
    drag(kSpoonHome, kNowhere, 0.1);
    EXPECT_EQ(seqNo(), 3);
    EXPECT_EQ(view->fillCount(), 1);
    EXPECT_EQ(picture(view->puriSpoon()), "panipuri_spoon.png");
}

TEST_F(PaniPuriView_6Test, TouchesBeforeThePurisAreServedAreNoBites) {
    playTo(3);
    for (int i = 1; i <= PaniPuriView_6::kPuris; ++i) {
        dip(i);
    }
    ASSERT_EQ(seqNo(), PaniPuriView_6::kEatStep);
    for (int b = 0; b < PaniPuriView_6::kBites; ++b) {
        tap({100.0f + 20 * b, 600});
    }
    EXPECT_EQ(view->biteCanvas().biteCount(), 0);
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 0);
    frames(kServed);
    ASSERT_TRUE(view->isServed());
    EXPECT_TRUE(canvas()->isVisible());
    for (int b = 0; b < PaniPuriView_6::kBites; ++b) {
        tap({100.0f + 20 * b, 600});
    }
    EXPECT_EQ(traced("host", "ApplovinInterstitial"), 1);
}

}  // namespace
