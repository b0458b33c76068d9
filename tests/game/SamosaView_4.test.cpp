// The samosa chopping view: four visits, one vegetable each, from the knife
// to the plate and on to the filling view; plus misses, the cut counter,
// what can be taken when, and the vegetable number kept across an exit.
#include "recipes/samosa/SamosaView_4.h"

#include "app/GameState.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Vec2;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (factors are 1 on the headless screen).
constexpr Vec2 kKnifeHome{867, 357};
constexpr Vec2 kVegetableHome{496, 272};  // (396 + 100, 572 - 300)
constexpr Vec2 kPlateStart{-137, 240};
constexpr Vec2 kPlateHome{137, 247};
constexpr Vec2 kOnPlate{145, 270};
constexpr Vec2 kPlateGone{-363, 247};
constexpr Vec2 kFirstCutEnd{505, 179};  // cut point 3
constexpr Vec2 kChopEnd{684, 252};      // cut point 11

std::string vegetable(int n, int stage) {
    return "veg_" + std::to_string(n) + "_" + std::to_string(stage) + ".png";
}

class SamosaView_4Test : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void open() {
        fix.show(SamosaView_4::createScene());
        view = fix.layer<SamosaView_4>();
        ASSERT_NE(view, nullptr);
    }

    void until(double from, double s) { fix.until(from, s); }
    double now() const { return fix.now(); }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    bool handParked() const {
        return view->frame.hintLayer->hand()->getPosition() == view->frame.hintLayer->parked();
    }

    // The knife from where it lies onto the vegetable.
    void cut() { fix.drag(view->knife()->getPosition(), kVegetableHome); }
    // Every cut the vegetable needs, then the wait until the plate step.
    void chop() {
        if (view->vegetableNumber() == 1) {
            cut();
            fix.seconds(1.8);
        }
        cut();
        until(now(), 5.05);  // the plate home
        ASSERT_EQ(seqNo(), 2);
    }
    // The vegetable onto the plate, then the fade to whatever comes next.
    void toPlate() {
        fix.drag(kVegetableHome, kPlateHome);
        until(now(), 2.5 + 0.6);
    }

    testing_support::GameFixture fix;
    SamosaView_4* view = nullptr;
};

TEST_F(SamosaView_4Test, FourVisitsChopEachVegetableAndHandOverToTheFilling) {
    // Visit 1, in detail: built for vegetable 1 with the hint knife to vegetable.
    EXPECT_EQ(view->vegetableNumber(), 1);
    EXPECT_EQ(view->cutCount(), 0);
    EXPECT_EQ(picture(view->vegetable()), vegetable(1, 1));
    EXPECT_TRUE(near(view->vegetable()->getPosition(), kVegetableHome));
    EXPECT_TRUE(near(view->plate()->getPosition(), kPlateStart));
    EXPECT_TRUE(near(view->knife()->getPosition(), kKnifeHome));
    EXPECT_FLOAT_EQ(view->knife()->getScaleX(), 0.7f);
    EXPECT_TRUE(near(view->frame.moreAppsButton->getPosition(), {964, 708}));
    until(0, 0.25);
    EXPECT_TRUE(handParked());
    until(0, 0.3 + 1.0);  // halfway from the knife to the vegetable
    EXPECT_TRUE(near(view->frame.hintLayer->hand()->getPosition(), (kKnifeHome + kVegetableHome) * 0.5f));

    // First cut: the knife takes its picture in use and walks points 1 to 3;
    // the vegetable shows its halves after 1.6 s.
    fix.down(kKnifeHome);
    EXPECT_TRUE(dragging());
    EXPECT_TRUE(handParked());
    fix.move(kVegetableHome);
    EXPECT_EQ(picture(view->knife()), "Common_Knife_use.png");
    fix.up(kVegetableHome);
    const double firstCut = now();
    EXPECT_FALSE(dragging());
    EXPECT_EQ(view->cutCount(), 1);
    until(firstCut, 1.55);
    EXPECT_EQ(picture(view->vegetable()), vegetable(1, 1));
    until(firstCut, 1.65);
    EXPECT_EQ(picture(view->vegetable()), vegetable(1, 2));
    until(firstCut, 1.75);
    EXPECT_TRUE(near(view->knife()->getPosition(), kFirstCutEnd));
    fix.seconds(2);
    EXPECT_EQ(seqNo(), 1);
    EXPECT_TRUE(handParked());  // no hint: the player cuts again

    // The chop: the knife walks points 4 to 11, leaves at 4.5 s; the
    // vegetable is chopped and the plate comes in; the hint points to it.
    fix.drag(kFirstCutEnd, kVegetableHome);
    const double chopped = now();
    EXPECT_EQ(view->cutCount(), 2);
    until(chopped, 4.25);
    EXPECT_TRUE(near(view->knife()->getPosition(), kChopEnd));
    EXPECT_EQ(picture(view->knife()), "Common_Knife_rot.png");
    EXPECT_EQ(picture(view->vegetable()), vegetable(1, 2));
    until(chopped, 4.45);
    EXPECT_EQ(seqNo(), 1);
    until(chopped, 4.55);
    EXPECT_EQ(seqNo(), 2);
    EXPECT_EQ(picture(view->vegetable()), vegetable(1, 4));
    until(chopped, 4.85);
    EXPECT_TRUE(near(view->knife()->getPosition(), {1200, 357}));
    EXPECT_EQ(picture(view->knife()), "Common_Knife_icon.png");
    until(chopped, 5.05);
    EXPECT_TRUE(near(view->plate()->getPosition(), kPlateHome));
    EXPECT_FALSE(handParked());
    EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 1);

    // To the plate: it lies on the plate, both leave left, then the next visit.
    fix.down(kVegetableHome);
    fix.move({300, 300});
    EXPECT_EQ(view->vegetable()->getLocalZOrder(), 4);
    fix.up(kPlateHome);
    double plated = now();
    EXPECT_FALSE(dragging());
    until(plated, 0.85);
    EXPECT_TRUE(near(view->vegetable()->getPosition(), kOnPlate));
    until(plated, 1.85);
    EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 2);
    until(plated, 2.45);
    EXPECT_EQ(seqNo(), 2);
    EXPECT_TRUE(near(view->plate()->getPosition(), kPlateHome));
    until(plated, 2.55);
    EXPECT_EQ(seqNo(), SamosaView_4::kLastSeqNo);
    EXPECT_EQ(WHichBhel_VegCutting, 2);
    EXPECT_TRUE(fix.engine.scenes().isFading());
    // Halfway out, side by side (the view is freed when the fade ends).
    until(plated, 2.75);
    EXPECT_NEAR(view->plate()->getPositionX(), (kPlateHome.x + kPlateGone.x) / 2, 3);
    EXPECT_NEAR(view->vegetable()->getPositionX(), (kOnPlate.x + kPlateGone.x) / 2, 3);

    // Visits 2 to 4: one knife drop each, straight from whole to chopped.
    for (int n = 2; n <= 4; ++n) {
        until(plated, 3.1);
        view = fix.layer<SamosaView_4>();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->vegetableNumber(), n);
        EXPECT_EQ(view->cutCount(), 1);
        EXPECT_EQ(picture(view->vegetable()), vegetable(n, 1));
        EXPECT_EQ(seqNo(), 1);
        fix.seconds(0.1);
        cut();
        const double cutAt = now();
        EXPECT_EQ(view->cutCount(), 2);
        until(cutAt, 1.7);
        EXPECT_EQ(picture(view->vegetable()), vegetable(n, 1));  // no halves
        until(cutAt, 4.55);
        EXPECT_EQ(picture(view->vegetable()), vegetable(n, 4));
        until(cutAt, 5.05);
        ASSERT_EQ(seqNo(), 2);
        fix.drag(kVegetableHome, kPlateHome);
        plated = now();
        until(plated, 2.55);
        EXPECT_EQ(seqNo(), SamosaView_4::kLastSeqNo);
    }
    // After the fourth the number is 1 again and the filling view follows,
    // once the router builds it.
    EXPECT_EQ(WHichBhel_VegCutting, 1);
    EXPECT_TRUE(fix.engine.scenes().isFading() || fix.logged("SamosaView_5 is not built yet"));
}

TEST_F(SamosaView_4Test, AKnifeLetGoBesideTheVegetableStaysWhereItFell) {
    fix.drag(kKnifeHome, {800, 600});
    EXPECT_FALSE(dragging());
    fix.seconds(1);
    EXPECT_TRUE(near(view->knife()->getPosition(), {800, 600}));
    EXPECT_EQ(view->cutCount(), 0);
    EXPECT_EQ(seqNo(), 1);
    fix.drag({800, 600}, kVegetableHome);  // taken again where it fell
    EXPECT_EQ(view->cutCount(), 1);
}

TEST_F(SamosaView_4Test, AVegetableLetGoBesideThePlateGoesHomeTwoSecondsLater) {
    chop();
    fix.drag(kVegetableHome, {700, 600});
    const double missed = now();
    EXPECT_FALSE(dragging());
    until(missed, 1.95);
    EXPECT_TRUE(near(view->vegetable()->getPosition(), {700, 600}));
    until(missed, 2.55);
    EXPECT_TRUE(near(view->vegetable()->getPosition(), kVegetableHome));
    EXPECT_EQ(seqNo(), 2);
    fix.drag(kVegetableHome, kPlateHome);
    fix.seconds(2.55);
    EXPECT_EQ(seqNo(), SamosaView_4::kLastSeqNo);
}

TEST_F(SamosaView_4Test, AVegetableTakenOnItsWayHomeStaysOnThePlate) {
    chop();
    fix.drag(kVegetableHome, {700, 600});
    fix.seconds(2.2);  // on its way home
    const Vec2 onTheWay = view->vegetable()->getPosition();
    ASSERT_GT(view->vegetable()->numberOfRunningActions(), 0);
    fix.down(onTheWay);
    EXPECT_TRUE(dragging());
    EXPECT_EQ(view->vegetable()->numberOfRunningActions(), 0);  // the finger wins
    fix.move(kPlateHome);
    fix.up(kPlateHome);
    fix.seconds(0.85);
    EXPECT_TRUE(near(view->vegetable()->getPosition(), kOnPlate));
    fix.seconds(1.0);
    EXPECT_TRUE(near(view->vegetable()->getPosition(), kOnPlate));
}

TEST_F(SamosaView_4Test, TheKnifeIsTakenOnItsFirstCutButNotDuringTheChop) {
    // On the first cut's path the knife can be taken and dropped again:
    // that drop is the chop.
    cut();
    fix.seconds(0.7);
    ASSERT_GT(view->knife()->numberOfRunningActions(), 0);
    fix.down(view->knife()->getPosition());
    EXPECT_TRUE(dragging());
    fix.move(kVegetableHome);
    fix.up(kVegetableHome);
    EXPECT_EQ(view->cutCount(), 2);
    const double chopped = now();

    // During the chop the knife takes no pick-up: held over into the plate
    // step it would turn the next moves into a vegetable drag.
    for (double t : {0.5, 2.0, 4.3}) {
        until(chopped, t);
        fix.down(view->knife()->getPosition());
        EXPECT_FALSE(dragging()) << t;
        fix.move(kVegetableHome);
        fix.up(kVegetableHome);
        EXPECT_EQ(view->cutCount(), 2);
    }
    until(chopped, 4.55);
    EXPECT_EQ(seqNo(), 2);
    EXPECT_FALSE(dragging());
    EXPECT_EQ(picture(view->vegetable()), vegetable(1, 4));
    EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 1);
}

TEST_F(SamosaView_4Test, OnlyTheCurrentStepsPropIsTaken) {
    // Step 1: the vegetable stays on the board.
    until(0, 0.5);
    fix.down({450, 220});  // the vegetable, away from the knife's path
    EXPECT_FALSE(dragging());
    fix.move({137, 247});
    fix.up({137, 247});
    EXPECT_TRUE(near(view->vegetable()->getPosition(), kVegetableHome));

    // Step 2, once the vegetable is on the plate: it is not taken again
    // while both wait to leave.
    chop();
    fix.drag(kVegetableHome, kPlateHome);
    fix.seconds(1);
    fix.down(kOnPlate);
    EXPECT_FALSE(dragging());
    fix.move({700, 600});
    fix.up({700, 600});
    fix.seconds(0.5);
    EXPECT_TRUE(near(view->vegetable()->getPosition(), kOnPlate));
    fix.seconds(1.05);
    EXPECT_EQ(seqNo(), SamosaView_4::kLastSeqNo);
    EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 2);
}

TEST_F(SamosaView_4Test, TheBackKeyKeepsTheVegetableForTheNextVisit) {
    chop();
    toPlate();  // vegetable 1 done
    view = fix.layer<SamosaView_4>();
    ASSERT_EQ(view->vegetableNumber(), 2);
    fix.seconds(0.1);
    cut();
    fix.seconds(1);
    fix.key();
    fix.seconds(0.6);
    EXPECT_EQ(fix.sceneName(), "Levelscreen");
    EXPECT_EQ(WHichBhel_VegCutting, 2);

    // Entered again with vegetable 3 left by an earlier exit: 3 and 4 only.
    WHichBhel_VegCutting = 3;
    open();
    EXPECT_EQ(view->vegetableNumber(), 3);
    chop();
    toPlate();
    view = fix.layer<SamosaView_4>();
    ASSERT_EQ(view->vegetableNumber(), 4);
    fix.seconds(0.1);
    chop();
    fix.drag(kVegetableHome, kPlateHome);
    fix.seconds(2.55);
    EXPECT_EQ(WHichBhel_VegCutting, 1);
}

}  // namespace
