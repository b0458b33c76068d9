// The bhel puri chopping view: the chopping board's checks with this dish's
// timings (a knife or vegetable let go beside its target goes home after
// 0.5 s; nothing is taken under the next-dish popup or the loading screen),
// then the boiling view.
#include "recipes/bhelpuri/BhelPuriView_1.h"

#include "game/stations/ChoppingDriver.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr chopping_driver::Dish kBhel{
    0.2,               // firstCutPause
    true,              // knifeGoesHome
    0.5,               // vegetableHomeAfter
    1.0,               // plateCelebration
    true,              // quietUnderOverlays
    "BhelPuriView_2",  // nextView
};

struct BhelPuriView1Test : ::testing::Test {
    testing_support::GameFixture fix;
    chopping_driver::ChoppingDriver<BhelPuriView_1> board{fix, kBhel};
};

TEST_F(BhelPuriView1Test, FourVisitsCutTheFourVegetablesAndHandOverToBoiling) {
    board.fourVisits();
}

TEST_F(BhelPuriView1Test, AKnifeLetGoBesideTheVegetableGoesHomeAfterAPause) {
    board.knifeMiss();
}

TEST_F(BhelPuriView1Test, AVegetableLetGoBesideThePlateGoesHomeAfterAPause) {
    board.vegetableMiss();
}

TEST_F(BhelPuriView1Test, APropTakenOnItsWayHomeStopsThatWay) {
    board.takenOnItsWayHome();
}

// A knife drop after the cut would cut a second time and end the visit
// without the plate step: once the cut has begun the knife is not taken.
TEST_F(BhelPuriView1Test, TheKnifeIsTakenOnItsHalfCutButNotDuringTheCut) {
    board.knifeDuringTheCuts();
}

TEST_F(BhelPuriView1Test, OnlyTheCurrentStepsPropIsTaken) {
    board.onlyTheCurrentStepsProp();
}

TEST_F(BhelPuriView1Test, TouchesAreIgnoredUnderTheNextDishPopupAndTheLoadingScreen) {
    board.underTheOverlays();
}

TEST_F(BhelPuriView1Test, TheBackKeyKeepsTheVegetableForTheNextVisit) {
    board.backKeyKeepsTheVegetable();
}

}  // namespace
