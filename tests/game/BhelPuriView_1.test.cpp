// Bhel puri chopping view: one vegetable per visit, four visits, then the
// boiling view; misses, the half cut of vegetable 1 and the knife that
// cannot cut twice.
#include "recipes/bhelpuri/BhelPuriView_1.h"

#include "app/GameState.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using testing_support::GameFixture;

namespace {

using testing_support::picture;

constexpr Vec2 kKnifeHome{867, 357};
constexpr Vec2 kVegetable{496, 272};  // (396 + 100, 572 - 300)
constexpr Vec2 kKnifeAfterHalfCut{505, 200};
constexpr Vec2 kPlate{137, 247};
constexpr Vec2 kBeside{800, 600};

struct BhelPuriView1Test : ::testing::Test, GameFixture {
    BhelPuriView_1* view = nullptr;
    void open(int vegetable) {
        WHichBhel_VegCutting = vegetable;
        show(BhelPuriView_1::createScene());
        view = layer<BhelPuriView_1>();
        ASSERT_NE(view, nullptr);
    }
    // The whole visit: the knife (twice for vegetable 1), then the plate.
    void cutAndPlate() {
        if (view->vegetableNumber() == 1) {
            drag(kKnifeHome, kVegetable, 0.3);
            seconds(2.0);
            drag(kKnifeAfterHalfCut, kVegetable, 0.3);
        } else {
            drag(kKnifeHome, kVegetable, 0.3);
        }
        seconds(5.0);  // the cut, then the plate slides in
        drag(kVegetable, kPlate, 0.3);
        seconds(3.1);  // on the plate, both leave, then the fade
        view = layer<BhelPuriView_1>();
    }
};

TEST_F(BhelPuriView1Test, FourVisitsCutTheFourVegetablesAndHandOverToBoiling) {
    open(1);
    for (int vegetable = 1; vegetable <= 4; ++vegetable) {
        ASSERT_NE(view, nullptr) << vegetable;
        EXPECT_EQ(view->vegetableNumber(), vegetable);
        EXPECT_EQ(picture(view->vegetable()), BhelPuriView_1::vegetableFile(vegetable, 1));
        cutAndPlate();
        EXPECT_EQ(WHichBhel_VegCutting, vegetable == 4 ? 1 : vegetable + 1);
    }
    EXPECT_EQ(sceneName(), "BhelPuriView_2");
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 8);
}

TEST_F(BhelPuriView1Test, OneVisitStepByStep) {
    open(1);
    EXPECT_EQ(view->cutCount(), 0);
    seconds(0.4);
    drag(kKnifeHome, kVegetable, 0.3);  // the half cut
    EXPECT_EQ(view->cutCount(), 1);
    EXPECT_EQ(picture(view->knife()), "Common_Knife_use.png");
    seconds(1.7);
    EXPECT_EQ(picture(view->vegetable()), "veg_1_2.png");
    seconds(0.1);
    EXPECT_EQ(view->knife()->getPosition(), Vec2(505, 179));
    EXPECT_EQ(view->frame.seqNo(), 1);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 0);

    drag(kKnifeAfterHalfCut, kVegetable, 0.3);  // the cut
    seconds(4.4);
    EXPECT_EQ(picture(view->knife()), "Common_Knife_rot.png");
    EXPECT_EQ(view->plate()->getPosition(), Vec2(-137, 240));
    EXPECT_EQ(view->frame.seqNo(), 1);
    seconds(0.2);
    EXPECT_EQ(view->frame.seqNo(), 2);
    EXPECT_EQ(picture(view->vegetable()), "veg_1_4.png");
    seconds(0.6);
    EXPECT_EQ(view->knife()->getPosition(), Vec2(1200, 357));
    EXPECT_EQ(picture(view->knife()), "Common_Knife_icon.png");
    EXPECT_EQ(view->plate()->getPosition(), kPlate);

    drag(kVegetable, kPlate, 0.3);
    EXPECT_EQ(view->vegetable()->getLocalZOrder(), 4);
    seconds(0.9);
    EXPECT_EQ(view->vegetable()->getPosition(), Vec2(145, 270));
    seconds(1.7);  // 2.6 s after the drop: leaving left, fading out
    EXPECT_LT(view->plate()->getPositionX(), kPlate.x);
    EXPECT_EQ(view->frame.seqNo(), 3);
    EXPECT_TRUE(engine.scenes().isFading());
    seconds(0.5);
    EXPECT_EQ(sceneName(), "BhelPuriView_1");
    EXPECT_EQ(WHichBhel_VegCutting, 2);
}

TEST_F(BhelPuriView1Test, EnteringAtVegetableThreeCutsThreeAndFourWithOneDropEach) {
    open(3);
    EXPECT_EQ(view->cutCount(), 1);
    cutAndPlate();
    EXPECT_EQ(sceneName(), "BhelPuriView_1");
    EXPECT_EQ(view->vegetableNumber(), 4);
    cutAndPlate();
    EXPECT_EQ(sceneName(), "BhelPuriView_2");
    EXPECT_EQ(WHichBhel_VegCutting, 1);
}

TEST_F(BhelPuriView1Test, MissesSendTheKnifeAndTheVegetableHomeAfterAPause) {
    open(2);
    drag(kKnifeHome, kBeside, 0.3);
    EXPECT_FALSE(view->frame.isDragging());
    EXPECT_EQ(picture(view->knife()), "Common_Knife_icon.png");
    seconds(0.5);
    EXPECT_EQ(view->knife()->getPosition(), kBeside);
    seconds(0.5);
    EXPECT_EQ(view->knife()->getPosition(), kKnifeHome);
    EXPECT_EQ(view->frame.seqNo(), 1);

    drag(kKnifeHome, kVegetable, 0.3);
    seconds(5.0);
    drag(kVegetable, kBeside, 0.3);
    seconds(1.0);
    EXPECT_EQ(view->vegetable()->getPosition(), kVegetable);
    EXPECT_EQ(view->frame.seqNo(), 2);
    drag(kVegetable, kPlate, 0.3);
    seconds(2.5);
    EXPECT_EQ(view->frame.seqNo(), 3);
}

TEST_F(BhelPuriView1Test, TheKnifeIsTakenWhileMovingButTheVegetableOnlyInItsStep) {
    open(2);
    down(kVegetable);  // the vegetable belongs to step 2
    EXPECT_FALSE(view->frame.isDragging());
    up(kVegetable);
    drag(kKnifeHome, kBeside, 0.3);
    seconds(0.7);  // on its way home
    ASSERT_GT(view->knife()->numberOfRunningActions(), 0);
    down(view->knife()->getPosition());
    EXPECT_TRUE(view->frame.isDragging());
}

// A knife drop after the cut would cut a second time and end the visit
// without the plate step: once the cut has begun the knife is not taken.
TEST_F(BhelPuriView1Test, AfterTheCutTheKnifeCannotBeTakenAgain) {
    open(2);
    drag(kKnifeHome, kVegetable, 0.3);
    seconds(1.0);
    const Vec2 knifeAt = view->knife()->getPosition();
    down(knifeAt);
    EXPECT_FALSE(view->frame.isDragging());
    up(knifeAt);
    drag(knifeAt, kVegetable, 0.3);
    EXPECT_EQ(view->cutCount(), 2);
    seconds(10);
    EXPECT_EQ(view->frame.seqNo(), 2);
    EXPECT_EQ(sceneName(), "BhelPuriView_1");
    EXPECT_EQ(WHichBhel_VegCutting, 2);
}

TEST_F(BhelPuriView1Test, TouchesAreIgnoredWhileTheNextDishPopupShows) {
    open(2);
    isExitShow = true;
    down(kKnifeHome);
    EXPECT_FALSE(view->frame.isDragging());
    up(kKnifeHome);
    isExitShow = false;
    down(kKnifeHome);
    EXPECT_TRUE(view->frame.isDragging());
}

// A prop taken again on its way home after a miss stops that way: it
// follows the finger, and a vegetable then dropped on the plate stays there.
TEST_F(BhelPuriView1Test, APropTakenOnItsWayHomeStopsThatWay) {
    for (bool vegetable : {false, true}) {
        open(2);
        if (vegetable) {
            drag(kKnifeHome, kVegetable, 0.3);
            seconds(5.0);
        }
        Sprite* prop = vegetable ? view->vegetable() : view->knife();
        drag(prop->getPosition(), kBeside, 0.3);  // a miss
        seconds(0.7);                             // on its way home
        ASSERT_GT(prop->numberOfRunningActions(), 0);
        down(prop->getPosition());
        ASSERT_TRUE(view->frame.isDragging());
        EXPECT_EQ(prop->numberOfRunningActions(), 0) << (vegetable ? "vegetable" : "knife");
        move({600, 500});
        EXPECT_EQ(prop->getPosition(), Vec2(600, 500));
        if (vegetable) {
            move(kPlate);
            up(kPlate);
            seconds(0.85);
            EXPECT_EQ(prop->getPosition(), Vec2(145, 270));  // on the plate
        } else {
            up({600, 500});
        }
    }
}

}  // namespace
