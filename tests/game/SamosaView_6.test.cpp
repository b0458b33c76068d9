// Samosa wrapper filling view: six scoops fill the six cones in order, then
// the hand-over; a miss, the spoon on its trip, and the log lines.
#include "recipes/samosa/SamosaView_6.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;
using testing_support::GameFixture;

namespace {

using testing_support::picture;

constexpr Vec2 kSpoonHome{512, 240};
constexpr Vec2 kOnPan{250, 300};
constexpr Vec2 kTray{836, 255};
constexpr double kTrip = 3.6;  // from the drop until the spoon is home again
constexpr float kPanLeft[] = {0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0};

struct SamosaView6Test : ::testing::Test, GameFixture {
    SamosaView_6* view = nullptr;
    void SetUp() override {
        show(SamosaView_6::createScene());
        view = layer<SamosaView_6>();
        ASSERT_NE(view, nullptr);
    }
    bool dragging() const { return view->frame.isDragging(); }
    bool handedOver() const { return sceneName() == "SamosaView_3" || engine.scenes().isFading(); }
};

TEST_F(SamosaView6Test, SixScoopsFillTheConesInOrderAndHandOver) {
    EXPECT_EQ(view->spoon()->getPosition(), kSpoonHome);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(view->coneFilling(i)->getScaleX(), 0);
    }
    EXPECT_FLOAT_EQ(view->filling()->getScaleX(), 0.9f);

    for (int n = 1; n <= 6; ++n) {
        drag(kSpoonHome, kOnPan, 0.2);
        const double dropped = now();
        EXPECT_FALSE(dragging());
        EXPECT_EQ(view->fillCount(), n);
        EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), n);
        until(dropped, 1.05);
        EXPECT_FLOAT_EQ(view->filling()->getScaleX(), kPanLeft[n - 1]) << n;
        EXPECT_EQ(picture(view->spoon()), "spoonWithMasala.png");
        until(dropped, 2.65);
        EXPECT_EQ(picture(view->spoon()), "spoon.png");
        EXPECT_FALSE(handedOver());
        // The cone cheers as it fills, before the sixth's fade begins.
        EXPECT_TRUE(view->coneFilling(n)->hasFlourish()) << n;
        if (n < 6) {
            EXPECT_FALSE(view->coneFilling(n + 1)->hasFlourish()) << n;
        }
        until(dropped, 3.05);
        // Only cones 1..n are filled: the fixed order, back row first.
        for (int i = 1; i <= 6; ++i) {
            EXPECT_FLOAT_EQ(view->coneFilling(i)->getScaleX(), i <= n ? 0.4f : 0.0f) << n << " " << i;
        }
        if (n < 6) {
            until(dropped, kTrip + 0.05);
            EXPECT_EQ(view->spoon()->getPosition(), kSpoonHome);
            EXPECT_FALSE(handedOver());
        } else {
            EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 1);
            EXPECT_TRUE(handedOver());
        }
    }
    EXPECT_EQ(view->filling()->getScaleX(), 0);
}

TEST_F(SamosaView6Test, AMissSendsTheSpoonHomeAndEveryTouchEndIsLogged) {
    drag(kSpoonHome, {600, 600}, 0.2);
    EXPECT_FALSE(dragging());
    EXPECT_EQ(view->fillCount(), 0);
    EXPECT_TRUE(logged("pos_samosa[1]=Vec2(POSX*600,POSY*600);"));
    tap({100, 700});
    EXPECT_TRUE(logged("pos_samosa[2]=Vec2(POSX*100,POSY*700);"));
    until(now(), 0.5);
    EXPECT_EQ(view->spoon()->getPosition(), kSpoonHome);
    drag(kSpoonHome, kOnPan, 0.2);
    EXPECT_EQ(view->fillCount(), 1);
}

// A second drop during a trip would start the next trip on top of it: the
// spoon is taken only at rest, and not at all after the sixth scoop.
TEST_F(SamosaView6Test, TheSpoonCannotBeTakenOnItsTripNorAfterTheLastScoop) {
    drag(kSpoonHome, kOnPan, 0.2);
    until(now(), 0.6);  // over the pan, scooping
    const Vec2 onTrip = view->spoon()->getPosition();
    ASSERT_TRUE(view->panFront()->getBoundingBox().containsPoint(onTrip));
    drag(onTrip, kOnPan, 0.1);
    EXPECT_FALSE(dragging());
    EXPECT_EQ(view->fillCount(), 1);
    until(now(), kTrip);
    for (int n = 2; n <= 6; ++n) {
        drag(kSpoonHome, kOnPan, 0.2);
        until(now(), n < 6 ? kTrip + 0.05 : 0.5);
    }
    ASSERT_EQ(view->fillCount(), 6);
    down(view->spoon()->getPosition());
    EXPECT_FALSE(dragging());
}

}  // namespace
