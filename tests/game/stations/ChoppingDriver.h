// Drives and checks the chopping board through a view that holds it
// (SamosaView_4, BhelPuriView_1): four visits, one vegetable each, from the
// knife to the plate and on to the dish's next view; misses and their ways
// home, the cut counter, what can be taken when, the overlays, and the
// vegetable number kept across an exit. Each dish's view test runs every
// check with the dish's own timings.
// Sections: the dish as the test sees it; driving (a visit, a cut, a
// plating); checks (the whole visit, misses, what can be taken, overlays).
#pragma once

#include "app/GameState.h"
#include "shared/stations/Chopping.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace chopping_driver {

using engine::Vec2;
using testing_support::near;
using testing_support::picture;

// Fixed points of the board (factors are 1 on the headless screen).
constexpr Vec2 kKnifeHome{867, 357};
constexpr Vec2 kVegetableHome{496, 272};  // (396 + 100, 572 - 300)
constexpr Vec2 kPlateStart{-137, 240};
constexpr Vec2 kPlateHome{137, 247};
constexpr Vec2 kOnPlate{145, 270};
constexpr Vec2 kPlateGone{-363, 247};
constexpr Vec2 kFirstCutEnd{505, 179};  // cut point 3
constexpr Vec2 kChopEnd{684, 252};      // cut point 11
constexpr Vec2 kBeside{800, 600};       // neither vegetable nor plate

/// What a dish's chopping view does its own way.
struct Dish {
    double firstCutPause;       // seconds between cut points 1 and 2 of the half cut
    bool knifeGoesHome;         // a knife let go beside the vegetable: home after 0.5 s (else it stays)
    double vegetableHomeAfter;  // seconds a vegetable let go beside the plate waits before going home
    double plateCelebration;    // seconds from the plate drop to the celebration
    bool quietUnderOverlays;    // nothing is taken while the next-dish popup or the loading screen shows
    const char* nextView;       // after the fourth vegetable
};

inline std::string vegetable(int n, int stage) {
    return "veg_" + std::to_string(n) + "_" + std::to_string(stage) + ".png";
}

template <class View>
class ChoppingDriver {
public:
    ChoppingDriver(testing_support::GameFixture& fixture, const Dish& dish) : fix(fixture), m_dish(dish) {}

    /// A fresh view for vegetable n.
    void open(int n) {
        WHichBhel_VegCutting = n;
        fix.show(View::createScene());
        view = fix.template layer<View>();
        ASSERT_NE(view, nullptr);
    }

    // --- driving ---------------------------------------------------------------

    /// The knife from where it lies onto the vegetable.
    void cut() { fix.drag(board().knife()->getPosition(), kVegetableHome, 0.3); }
    /// Every cut the vegetable needs, then the wait until the plate step.
    void chop() {
        if (board().vegetableNumber() == 1) {
            cut();
            fix.seconds(2.0);
        }
        cut();
        fix.until(fix.now(), 5.05);  // the plate home
        ASSERT_EQ(seqNo(), 2);
    }
    /// The vegetable onto the plate, then the fade to the next visit.
    void toPlate() {
        fix.drag(kVegetableHome, kPlateHome, 0.3);
        fix.until(fix.now(), 3.1);
        view = fix.template layer<View>();
    }

    // --- checks ------------------------------------------------------------------

    /// Visit 1 in detail, visits 2 to 4 with one knife drop each, then the
    /// dish's next view with the vegetable number back at 1.
    void fourVisits() {
        open(1);
        // Built for vegetable 1, with the hint from the knife to the vegetable.
        EXPECT_EQ(board().vegetableNumber(), 1);
        EXPECT_EQ(board().cutCount(), 0);
        EXPECT_EQ(picture(board().vegetable()), vegetable(1, 1));
        EXPECT_TRUE(near(board().vegetable()->getPosition(), kVegetableHome));
        EXPECT_TRUE(near(board().plate()->getPosition(), kPlateStart));
        EXPECT_TRUE(near(board().knife()->getPosition(), kKnifeHome));
        EXPECT_FLOAT_EQ(board().knife()->getScaleX(), 0.7f);
        EXPECT_TRUE(near(view->frame.moreAppsButton->getPosition(), {964, 708}));
        fix.until(0, 0.25);
        EXPECT_TRUE(handParked());
        fix.until(0, 0.3 + 1.0);  // halfway from the knife to the vegetable
        EXPECT_TRUE(near(hand(), (kKnifeHome + kVegetableHome) * 0.5f));

        // The half cut: the knife takes its picture in use and walks points 1
        // to 3; the vegetable shows its halves after 1.6 s.
        fix.down(kKnifeHome);
        EXPECT_TRUE(dragging());
        EXPECT_TRUE(handParked());
        fix.move(kVegetableHome);
        EXPECT_EQ(picture(board().knife()), "Common_Knife_use.png");
        fix.up(kVegetableHome);
        const double firstCut = fix.now();
        EXPECT_FALSE(dragging());
        EXPECT_EQ(board().cutCount(), 1);
        fix.until(firstCut, 1.55);
        EXPECT_EQ(picture(board().vegetable()), vegetable(1, 1));
        fix.until(firstCut, 1.65);
        EXPECT_EQ(picture(board().vegetable()), vegetable(1, 2));
        fix.until(firstCut, 1.5 + m_dish.firstCutPause - 0.05);
        EXPECT_FALSE(near(board().knife()->getPosition(), kFirstCutEnd));
        fix.until(firstCut, 1.6 + m_dish.firstCutPause + 0.05);
        EXPECT_TRUE(near(board().knife()->getPosition(), kFirstCutEnd));
        EXPECT_EQ(picture(board().knife()), "Common_Knife_use.png");
        fix.seconds(2);
        EXPECT_EQ(seqNo(), 1);
        EXPECT_TRUE(handParked());  // no hint: the player cuts again
        EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 0);
        // A chop each time the blade comes down: cut points 2 and 3.
        const auto halfCut = fix.tracedTimes("sound", "knife_chop.mp3");
        ASSERT_EQ(halfCut.size(), 2u);
        EXPECT_NEAR(halfCut[0] - firstCut, 1.0 + m_dish.firstCutPause, 0.02);
        EXPECT_NEAR(halfCut[1] - firstCut, 1.6 + m_dish.firstCutPause, 0.02);

        // The chop: the knife walks points 4 to 11 and leaves at 4.5 s; the
        // vegetable is chopped and the plate comes in; the hint points to it.
        fix.drag(kFirstCutEnd, kVegetableHome, 0.3);
        const double chopped = fix.now();
        EXPECT_EQ(board().cutCount(), 2);
        fix.until(chopped, 4.25);
        EXPECT_TRUE(near(board().knife()->getPosition(), kChopEnd));
        EXPECT_EQ(picture(board().knife()), "Common_Knife_rot.png");
        const auto strokes = fix.tracedTimes("sound", "knife_chop.mp3");  // points 6 and 9
        ASSERT_EQ(strokes.size(), 4u);
        EXPECT_NEAR(strokes[2] - chopped, 1.5, 0.02);
        EXPECT_NEAR(strokes[3] - chopped, 3.1, 0.02);
        EXPECT_EQ(picture(board().vegetable()), vegetable(1, 2));
        EXPECT_TRUE(near(board().plate()->getPosition(), kPlateStart));
        fix.until(chopped, 4.45);
        EXPECT_EQ(seqNo(), 1);
        fix.until(chopped, 4.55);
        EXPECT_EQ(seqNo(), 2);
        EXPECT_EQ(picture(board().vegetable()), vegetable(1, 4));
        fix.until(chopped, 4.85);
        EXPECT_TRUE(near(board().knife()->getPosition(), {1200, 357}));
        EXPECT_EQ(picture(board().knife()), "Common_Knife_icon.png");
        fix.until(chopped, 5.05);
        EXPECT_TRUE(near(board().plate()->getPosition(), kPlateHome));
        EXPECT_FALSE(handParked());
        EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 1);

        // To the plate: it lies on the plate, both leave left, then the next visit.
        fix.down(kVegetableHome);
        fix.move({300, 300});
        EXPECT_EQ(board().vegetable()->getLocalZOrder(), 4);
        fix.up(kPlateHome);
        double plated = fix.now();
        EXPECT_FALSE(dragging());
        fix.until(plated, 0.85);
        EXPECT_TRUE(near(board().vegetable()->getPosition(), kOnPlate));
        fix.until(plated, m_dish.plateCelebration - 0.05);
        EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 1);
        fix.until(plated, m_dish.plateCelebration + 0.05);
        EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 2);
        fix.until(plated, 2.45);
        EXPECT_EQ(seqNo(), 2);
        EXPECT_TRUE(near(board().plate()->getPosition(), kPlateHome));
        fix.until(plated, 2.55);
        EXPECT_EQ(seqNo(), View::kLastSeqNo);
        EXPECT_EQ(WHichBhel_VegCutting, 2);
        EXPECT_TRUE(fix.engine.scenes().isFading());
        // Halfway out, side by side (the view is freed when the fade ends).
        fix.until(plated, 2.75);
        EXPECT_NEAR(board().plate()->getPositionX(), (kPlateHome.x + kPlateGone.x) / 2, 3);
        EXPECT_NEAR(board().vegetable()->getPositionX(), (kOnPlate.x + kPlateGone.x) / 2, 3);

        // Visits 2 to 4: one knife drop each, straight from whole to chopped.
        for (int n = 2; n <= 4; ++n) {
            fix.until(plated, 3.1);
            view = fix.template layer<View>();
            ASSERT_NE(view, nullptr);
            ASSERT_EQ(board().vegetableNumber(), n);
            EXPECT_EQ(board().cutCount(), 1);
            EXPECT_EQ(picture(board().vegetable()), vegetable(n, 1));
            EXPECT_EQ(seqNo(), 1);
            fix.seconds(0.1);
            cut();
            const double cutAt = fix.now();
            EXPECT_EQ(board().cutCount(), 2);
            fix.until(cutAt, 1.7);
            EXPECT_EQ(picture(board().vegetable()), vegetable(n, 1));  // no halves
            fix.until(cutAt, 4.55);
            EXPECT_EQ(picture(board().vegetable()), vegetable(n, 4));
            fix.until(cutAt, 5.05);
            ASSERT_EQ(seqNo(), 2);
            fix.drag(kVegetableHome, kPlateHome, 0.3);
            plated = fix.now();
            fix.until(plated, 2.55);
            EXPECT_EQ(seqNo(), View::kLastSeqNo);
        }
        EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 8);
        // After the fourth the number is 1 again and the dish's next view
        // follows.
        EXPECT_EQ(WHichBhel_VegCutting, 1);
        fix.until(plated, 3.1);
        EXPECT_EQ(fix.sceneName(), m_dish.nextView);
    }

    /// A knife let go beside the vegetable goes home after a pause (its
    /// picture at rest again) or stays where it fell, as the dish has it; it
    /// can be taken again either way. No touch writes a debug line.
    void knifeMiss() {
        open(2);
        fix.drag(kKnifeHome, kBeside, 0.3);
        EXPECT_FALSE(dragging());
        EXPECT_EQ(seqNo(), 1);
        EXPECT_EQ(board().cutCount(), 1);
        const double missed = fix.now();
        fix.until(missed, 0.45);
        EXPECT_TRUE(near(board().knife()->getPosition(), kBeside));
        fix.until(missed, 1.05);
        if (m_dish.knifeGoesHome) {
            EXPECT_EQ(picture(board().knife()), "Common_Knife_icon.png");
            EXPECT_TRUE(near(board().knife()->getPosition(), kKnifeHome));
        } else {
            EXPECT_EQ(picture(board().knife()), "Common_Knife_use.png");
            EXPECT_TRUE(near(board().knife()->getPosition(), kBeside));
        }
        EXPECT_EQ(seqNo(), 1);
        cut();  // taken again where it lies
        EXPECT_EQ(board().cutCount(), 2);
        EXPECT_FALSE(fix.logged("Vec2(POSX*"));  // no touch writes a debug line
    }

    /// A vegetable let go beside the plate waits, goes home, and can then be
    /// put on the plate.
    void vegetableMiss() {
        open(2);
        chop();
        fix.drag(kVegetableHome, kBeside, 0.3);
        const double missed = fix.now();
        EXPECT_FALSE(dragging());
        fix.until(missed, m_dish.vegetableHomeAfter - 0.05);
        EXPECT_TRUE(near(board().vegetable()->getPosition(), kBeside));
        fix.until(missed, m_dish.vegetableHomeAfter + 0.55);
        EXPECT_TRUE(near(board().vegetable()->getPosition(), kVegetableHome));
        EXPECT_EQ(seqNo(), 2);
        fix.drag(kVegetableHome, kPlateHome, 0.3);
        fix.seconds(2.55);
        EXPECT_EQ(seqNo(), View::kLastSeqNo);
    }

    /// A prop taken again on its way home after a miss stops that way: it
    /// follows the finger, and a vegetable then dropped on the plate stays
    /// there. The vegetable is not taken in the knife's step.
    void takenOnItsWayHome() {
        open(2);
        fix.down(kVegetableHome);  // the vegetable belongs to step 2
        EXPECT_FALSE(dragging());
        fix.up(kVegetableHome);
        for (bool vegetable : {false, true}) {
            if (vegetable) {
                chop();
            } else if (!m_dish.knifeGoesHome) {
                continue;  // the knife has no way home
            }
            engine::Sprite* prop = vegetable ? board().vegetable() : board().knife();
            const double after = vegetable ? m_dish.vegetableHomeAfter : 0.5;
            fix.drag(prop->getPosition(), kBeside, 0.3);  // a miss
            fix.seconds(after + 0.2);                     // on its way home
            ASSERT_GT(prop->numberOfRunningActions(), 0);
            ASSERT_FALSE(near(prop->getPosition(), kBeside));
            fix.down(prop->getPosition());
            ASSERT_TRUE(dragging());
            EXPECT_EQ(prop->numberOfRunningActions(), 0) << (vegetable ? "vegetable" : "knife");
            fix.move({600, 500});
            EXPECT_TRUE(near(prop->getPosition(), {600, 500}));
            if (vegetable) {
                fix.move(kPlateHome);
                fix.up(kPlateHome);
                fix.seconds(0.85);
                EXPECT_TRUE(near(prop->getPosition(), kOnPlate));  // on the plate
                fix.seconds(1.0);
                EXPECT_TRUE(near(prop->getPosition(), kOnPlate));  // and still there
            } else {
                fix.up({600, 500});
            }
        }
    }

    /// On the half cut's path the knife can be taken and dropped again (that
    /// drop is the chop); during the chop it takes no pick-up, so no second
    /// chop ends the visit without the plate step.
    void knifeDuringTheCuts() {
        open(1);
        cut();
        fix.seconds(0.7);
        ASSERT_GT(board().knife()->numberOfRunningActions(), 0);
        fix.down(board().knife()->getPosition());
        EXPECT_TRUE(dragging());
        fix.move(kVegetableHome);
        fix.up(kVegetableHome);
        EXPECT_EQ(board().cutCount(), 2);
        const double chopped = fix.now();
        for (double t : {0.5, 2.0, 4.3}) {
            fix.until(chopped, t);
            fix.down(board().knife()->getPosition());
            EXPECT_FALSE(dragging()) << t;
            fix.move(kVegetableHome);
            fix.up(kVegetableHome);
            EXPECT_EQ(board().cutCount(), 2);
        }
        fix.until(chopped, 4.55);
        EXPECT_EQ(seqNo(), 2);
        EXPECT_FALSE(dragging());
        EXPECT_EQ(picture(board().vegetable()), vegetable(1, 4));
        fix.until(chopped, 10);
        EXPECT_EQ(seqNo(), 2);  // waiting for the plate drop
        EXPECT_EQ(WHichBhel_VegCutting, 1);
        EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 1);
    }

    /// The vegetable stays on the board in the knife's step, and once on the
    /// plate it is not taken again while both wait to leave.
    void onlyTheCurrentStepsProp() {
        open(1);
        fix.until(0, 0.5);
        fix.down({450, 220});  // the vegetable, away from the knife's path
        EXPECT_FALSE(dragging());
        fix.move(kPlateHome);
        fix.up(kPlateHome);
        EXPECT_TRUE(near(board().vegetable()->getPosition(), kVegetableHome));

        chop();
        fix.drag(kVegetableHome, kPlateHome, 0.3);
        fix.seconds(1);
        fix.down(kOnPlate);
        EXPECT_FALSE(dragging());
        fix.move(kBeside);
        fix.up(kBeside);
        fix.seconds(0.5);
        EXPECT_TRUE(near(board().vegetable()->getPosition(), kOnPlate));
        fix.seconds(1.05);
        EXPECT_EQ(seqNo(), View::kLastSeqNo);
        EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 2);
    }

    /// The next-dish popup and the loading screen: the dish either takes
    /// nothing under them or goes on as usual.
    void underTheOverlays() {
        for (bool* overlay : {&isExitShow, &isLoadingScreen}) {
            open(2);
            *overlay = true;
            fix.down(kKnifeHome);
            EXPECT_EQ(dragging(), !m_dish.quietUnderOverlays);
            fix.up(kKnifeHome);
            if (m_dish.quietUnderOverlays) {
                // The more-apps button, too, is dead under them.
                fix.tap(view->frame.moreAppsButton->getPosition());
                EXPECT_TRUE(fix.engine.input().isEnabled());
                EXPECT_FALSE(view->isScheduled("MoreApp"));
            }
            *overlay = false;
            fix.seconds(1.1);  // a missed knife is home again
            fix.down(board().knife()->getPosition());
            EXPECT_TRUE(dragging());
            fix.up(board().knife()->getPosition());
        }
    }

    /// The back key keeps the vegetable for the next visit; entering with
    /// vegetable 3 left by an earlier exit chops 3 and 4 only.
    void backKeyKeepsTheVegetable() {
        open(1);
        chop();
        toPlate();  // vegetable 1 done
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(board().vegetableNumber(), 2);
        fix.seconds(0.1);
        cut();
        fix.seconds(1);
        fix.key();
        fix.seconds(0.6);
        EXPECT_EQ(fix.sceneName(), "Levelscreen");
        EXPECT_EQ(WHichBhel_VegCutting, 2);

        open(3);
        EXPECT_EQ(board().vegetableNumber(), 3);
        EXPECT_EQ(board().cutCount(), 1);
        chop();
        toPlate();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(board().vegetableNumber(), 4);
        fix.seconds(0.1);
        chop();
        fix.drag(kVegetableHome, kPlateHome, 0.3);
        fix.seconds(2.55);
        EXPECT_EQ(WHichBhel_VegCutting, 1);
    }

    testing_support::GameFixture& fix;
    View* view = nullptr;

private:
    const Chopping& board() const { return view->chopping(); }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    Vec2 hand() const { return view->frame.hintLayer->hand()->getPosition(); }
    bool handParked() const { return hand() == view->frame.hintLayer->parked(); }

    Dish m_dish;
};

}  // namespace chopping_driver
