// What every frying view shares, played through the frying driver on each
// of them with its own dish: the missed bottle, the lighter and the stove,
// the props of other steps, an item never put in twice, input resting while
// an item falls and its browning, the spoon. Each view's own test holds the
// whole play-through and the view's own props.
#include "recipes/panipuri/PaniPuriView_3.h"
#include "recipes/samosa/SamosaView_3.h"
#include "recipes/vadapav/VadaPav_View_3.h"

#include "game/stations/FryingDriver.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace frying_driver {
// Defined in each view's test.
template <>
const Dish& dishOf<VadaPav_View_3>();
template <>
const Dish& dishOf<SamosaView_3>();
template <>
const Dish& dishOf<PaniPuriView_3>();
}  // namespace frying_driver

namespace {

template <class View>
struct FryingViewTest : ::testing::Test {
    void SetUp() override {
        fry.show();
        ASSERT_NE(fry.view, nullptr);
    }

    testing_support::GameFixture fix;
    frying_driver::Driver<View> fry{fix, frying_driver::dishOf<View>()};
};

// The tests are named by the view's class (GoogleTest names the hook).
struct ByClassName {
    template <class View>
    static std::string GetName(int) {  // NOLINT(readability-identifier-naming)
        return View::kName;
    }
};

using FryingViews = ::testing::Types<VadaPav_View_3, SamosaView_3, PaniPuriView_3>;
TYPED_TEST_SUITE(FryingViewTest, FryingViews, ByClassName);

TYPED_TEST(FryingViewTest, AMissedBottleGoesHomeAndCannotBeTakenOnTheWay) {
    this->fry.checkAMissedBottleGoesHomeAndCannotBeTakenOnTheWay();
}

TYPED_TEST(FryingViewTest, TheLighterIsNotTakenWhileItMovesAndGoesHomeWhenLetGoEarly) {
    this->fry.checkTheLighterCannotBeTakenWhileItMoves();
}

TYPED_TEST(FryingViewTest, TheStoveLightsWhenTheFlameTipMeetsTheFireNotAtRelease) {
    this->fry.checkTheStoveLightsWhenTheFlameTipMeetsTheFire();
}

TYPED_TEST(FryingViewTest, OnlyTheCurrentStepsPropIsTaken) {
    this->fry.checkOnlyTheCurrentStepsPropIsTaken();
}

TYPED_TEST(FryingViewTest, AnItemInTheOilIsNeverPutInAgain) {
    this->fry.checkAnItemInTheOilIsNeverPutInAgain();
}

TYPED_TEST(FryingViewTest, InputRestsWhileAnItemFallsAndItBrownsAtItsOwnPace) {
    this->fry.checkInputRestsWhileAnItemFallsAndItBrownsLater();
}

TYPED_TEST(FryingViewTest, TheSpoonScoopsOnlyItemsInTheOilAndHoldsOneWhenLetGo) {
    this->fry.checkTheSpoonScoopsOnlyItemsInTheOilAndHoldsOneWhenLetGo();
}

}  // namespace
