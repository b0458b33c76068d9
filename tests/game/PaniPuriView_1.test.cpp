// Pani puri dough view: the dough station's plays, ending in PaniPuriView_2;
// this view writes no line at a touch's end.
#include "recipes/panipuri/PaniPuriView_1.h"

#include "game/stations/DoughDriver.h"

#include <gtest/gtest.h>

namespace {

using PaniPuriView_1Test = testing_support::DoughDriver<PaniPuriView_1>;

TEST_F(PaniPuriView_1Test, FourDropsMakeTheDoughAndHandOver) {
    EXPECT_EQ(view->batter(), dough().dough());
    playToTheHandOver("PaniPuriView_2");
}

TEST_F(PaniPuriView_1Test, AMissGoesHomeAndKeepsTheStepEvenOverTheBowl) {
    missGoesHomeAndKeepsTheStep(/*logsTouchEnds=*/false);
}

TEST_F(PaniPuriView_1Test, OnlyTheCurrentStepsRestingPropIsTaken) {
    onlyTheCurrentStepsRestingPropIsTaken();
}

}  // namespace
