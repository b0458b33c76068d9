// Bhel puri boiling view: the stove, the potato in and out, the chickpeas in
// and out, then the mixing view; the lighter's flame tip, misses, and the
// spoon that stays in the hand.
#include "recipes/bhelpuri/BhelPuriView_2.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using testing_support::GameFixture;

namespace {

using testing_support::picture;

constexpr Vec2 kLighterHome{736, 285};
constexpr Vec2 kLights{450, 250};  // the tip, 200 left and 60 up, meets the flame
constexpr Vec2 kPlateTarget{644, 232};
constexpr Vec2 kPotatoOnPlate{644, 252};
constexpr Vec2 kPan{211, 331};
constexpr Vec2 kSpoonSpot{894, 240};
constexpr Vec2 kBeside{800, 600};

struct BhelPuriView2Test : ::testing::Test, GameFixture {
    BhelPuriView_2* view = nullptr;
    void SetUp() override {
        show(BhelPuriView_2::createScene());
        view = layer<BhelPuriView_2>();
        ASSERT_NE(view, nullptr);
    }
    int seqNo() const { return view->frame.seqNo(); }
    // Each step played right, waiting until the next step's prop has arrived.
    void lightStove() {
        seconds(1.4);
        drag(kLighterHome, kLights, 0.3);
        seconds(1.8);
    }
    void potatoIn() {
        drag(kPlateTarget, kPan, 0.3);
        seconds(2.2);
    }
    void potatoOut() {
        drag(kSpoonSpot, kPan, 0.3);
        seconds(3.6);
    }
    void chickpeasIn() {
        drag(kPlateTarget, kPan, 0.3);
        seconds(2.1);
    }
};

TEST_F(BhelPuriView2Test, FiveStepsBoilBothAndHandOverToMixing) {
    lightStove();
    ASSERT_EQ(seqNo(), 2);
    EXPECT_TRUE(view->flame()->isVisible());
    // The flame loops from the light, the water's boil from when it bubbles.
    const auto flame = tracedTimes("loop", "stove_burning.mp3");
    const auto boil = tracedTimes("loop", "boiling_loop.mp3");
    ASSERT_EQ(flame.size(), 1u);
    ASSERT_EQ(boil.size(), 1u);
    EXPECT_NEAR(boil[0] - flame[0], 0.5, 0.02);
    EXPECT_EQ(view->potato()->getPosition(), kPotatoOnPlate);
    potatoIn();
    ASSERT_EQ(seqNo(), 3);
    EXPECT_EQ(view->potato()->getScaleX(), 0);
    EXPECT_EQ(view->panContent()->getScaleX(), 1);
    EXPECT_EQ(view->spoon()->getPosition(), kSpoonSpot);
    potatoOut();
    ASSERT_EQ(seqNo(), 4);
    EXPECT_EQ(view->plate()->getPosition(), Vec2(644 + 600, 232));
    EXPECT_EQ(view->panContent()->getScaleX(), 0);
    EXPECT_EQ(view->chickpeaBowl()->getPosition(), kPlateTarget);
    chickpeasIn();
    ASSERT_EQ(seqNo(), 5);
    EXPECT_EQ(picture(view->panContent()), "chana.png");
    EXPECT_EQ(view->panContent()->getPosition(), Vec2(210, 337));
    drag(kSpoonSpot, kPan, 0.3);
    seconds(2.4);
    EXPECT_EQ(seqNo(), 5);
    seconds(0.2);
    EXPECT_EQ(seqNo(), 6);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 1);
    EXPECT_TRUE(logged("Vec2(POSX*211,POSY*331)"));
    EXPECT_EQ(traced("stop", "stove_burning.mp3"), 0);
    seconds(0.5);
    EXPECT_EQ(sceneName(), "BhelPuriView_3");
    // The stove and its pot went with the view, and so did their sounds.
    EXPECT_EQ(traced("stop", "stove_burning.mp3"), 1);
    EXPECT_EQ(traced("stop", "boiling_loop.mp3"), 1);
}

TEST_F(BhelPuriView2Test, TheLighterLightsByItsTipAndStaysWhereItMisses) {
    seconds(1.0);
    down(kLighterHome);  // still sliding in
    EXPECT_FALSE(view->frame.isDragging());
    up(kLighterHome);
    seconds(0.4);
    // Let go with the finger over the flame: the tip, 200 further left,
    // misses it.
    const Vec2 letGo{150, 300};
    drag(kLighterHome, letGo, 0.3);
    seconds(1.0);
    EXPECT_FALSE(view->flame()->isVisible());
    EXPECT_EQ(view->lighter()->getPosition(), letGo);
    EXPECT_EQ(seqNo(), 1);
    // Picked up and let go without moving: its tip goes with the finger
    // from the pick-up, wherever it was left before.
    drag(letGo, kLighterHome, 0.3);
    tap(kLighterHome);
    EXPECT_EQ(view->lighterTip()->getPosition(), Vec2(536, 345));
    seconds(0.6);
    EXPECT_FALSE(view->flame()->isVisible());
    drag(kLighterHome, kLights, 0.3);
    seconds(0.6);
    EXPECT_TRUE(view->flame()->isVisible());
}

TEST_F(BhelPuriView2Test, ContainersAreTakenByTheirContentsAndComeBackOnAMiss) {
    lightStove();
    drag(kPotatoOnPlate, kBeside, 0.3);  // taken by the potato
    EXPECT_EQ(view->plate()->getLocalZOrder(), 4);
    EXPECT_EQ(view->potato()->getPosition(), Vec2(kBeside.x, kBeside.y + 20));
    seconds(0.5);
    EXPECT_EQ(view->plate()->getPosition(), kPlateTarget);
    EXPECT_EQ(view->potato()->getPosition(), kPotatoOnPlate);
    EXPECT_EQ(seqNo(), 2);
    potatoIn();
    potatoOut();
    drag({644, 250}, kBeside, 0.3);  // the chickpea bowl, by its chickpeas
    seconds(0.5);
    EXPECT_EQ(view->chickpeaBowl()->getPosition(), kPlateTarget);
    EXPECT_EQ(view->chickpeas()->getPosition(), kPotatoOnPlate);
    EXPECT_EQ(seqNo(), 4);
}

TEST_F(BhelPuriView2Test, MovingContainersAndLaterPropsCannotBeTaken) {
    seconds(1.4);
    drag(kLighterHome, kLights, 0.3);
    seconds(1.4);  // seqNo 2; plate and potato still sliding in
    ASSERT_EQ(seqNo(), 2);
    ASSERT_GT(view->plate()->numberOfRunningActions(), 0) << view->plate()->getPositionX();
    ASSERT_GT(view->potato()->numberOfRunningActions(), 0);
    down(view->plate()->getPosition());
    EXPECT_FALSE(view->frame.isDragging());
    up(view->plate()->getPosition());
    seconds(0.4);
    potatoIn();
    ASSERT_EQ(seqNo(), 3);
    down(kPlateTarget);  // the plate waits there, idle, but its step is over
    EXPECT_FALSE(view->frame.isDragging());
    up(kPlateTarget);
}

TEST_F(BhelPuriView2Test, ASpoonLetGoBesideThePanStaysInTheHand) {
    lightStove();
    potatoIn();
    drag(kSpoonSpot, kBeside, 0.3);
    EXPECT_TRUE(view->frame.isDragging());
    seconds(1.0);
    EXPECT_EQ(view->spoon()->getPosition(), kBeside);
    // The next touch carries it, wherever it starts.
    drag({600, 100}, kPan, 0.3);
    EXPECT_FALSE(view->frame.isDragging());
    seconds(3.2);
    EXPECT_EQ(seqNo(), 4);
}

// Taking the spoon again during its scoop would scoop twice: it stays out
// of reach until the step has advanced.
TEST_F(BhelPuriView2Test, TheScoopingSpoonCannotBeTakenAgain) {
    lightStove();
    potatoIn();
    drag(kSpoonSpot, kPan, 0.3);
    seconds(0.6);
    const Vec2 spoonAt = view->spoon()->getPosition();
    down(spoonAt);
    EXPECT_FALSE(view->frame.isDragging());
    up(spoonAt);
    seconds(2.7);
    EXPECT_EQ(seqNo(), 4);
}

}  // namespace
