// Samosa dough view: the dough station's plays, ending in SamosaView_2.
#include "recipes/samosa/SamosaView_1.h"

#include "game/stations/DoughDriver.h"

#include <gtest/gtest.h>

namespace {

using SamosaView1Test = testing_support::DoughDriver<SamosaView_1>;

TEST_F(SamosaView1Test, FourDropsMakeTheDoughAndHandOver) {
    EXPECT_EQ(view->dough(), dough().dough());
    playToTheHandOver("SamosaView_2");
}

TEST_F(SamosaView1Test, AMissGoesHomeAndKeepsTheStep) {
    missGoesHomeAndKeepsTheStep(/*logsTouchEnds=*/true);
}

TEST_F(SamosaView1Test, OnlyTheCurrentStepsRestingPropIsTaken) {
    onlyTheCurrentStepsRestingPropIsTaken();
}

}  // namespace
