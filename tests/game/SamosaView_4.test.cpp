// The samosa chopping view: the chopping board's checks with this dish's
// timings (a knife let go beside the vegetable stays there; a vegetable let
// go beside the plate goes home 2 s later), then the filling view.
#include "recipes/samosa/SamosaView_4.h"

#include "game/stations/ChoppingDriver.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr chopping_driver::Dish kSamosa{
    0.1,             // firstCutPause
    false,           // knifeGoesHome
    2.0,             // vegetableHomeAfter
    1.8,             // plateCelebration
    false,           // quietUnderOverlays
    "SamosaView_5",  // nextView
};

struct SamosaView_4Test : ::testing::Test {
    testing_support::GameFixture fix;
    chopping_driver::ChoppingDriver<SamosaView_4> board{fix, kSamosa};
};

TEST_F(SamosaView_4Test, FourVisitsChopEachVegetableAndHandOverToTheFilling) {
    board.fourVisits();
}

TEST_F(SamosaView_4Test, AKnifeLetGoBesideTheVegetableStaysWhereItFell) {
    board.knifeMiss();
}

TEST_F(SamosaView_4Test, AVegetableLetGoBesideThePlateGoesHomeTwoSecondsLater) {
    board.vegetableMiss();
}

TEST_F(SamosaView_4Test, AVegetableTakenOnItsWayHomeStaysOnThePlate) {
    board.takenOnItsWayHome();
}

TEST_F(SamosaView_4Test, TheKnifeIsTakenOnItsFirstCutButNotDuringTheChop) {
    board.knifeDuringTheCuts();
}

TEST_F(SamosaView_4Test, OnlyTheCurrentStepsPropIsTaken) {
    board.onlyTheCurrentStepsProp();
}

TEST_F(SamosaView_4Test, TheKnifeIsTakenUnderTheNextDishPopupAndTheLoadingScreen) {
    board.underTheOverlays();
}

TEST_F(SamosaView_4Test, TheBackKeyKeepsTheVegetableForTheNextVisit) {
    board.backKeyKeepsTheVegetable();
}

}  // namespace
