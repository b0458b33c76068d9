// The vada pav frying view driven as a player would, through the frying
// driver: oil, lighter, five dips, five servings, the hand-over, a vada let
// go short of the batter; and the view's own batter bowl and plate. The
// checks every frying view shares run in FryingViews.test.cpp.
#include "recipes/vadapav/VadaPav_View_3.h"

#include "game/stations/FryingDriver.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using engine::Vec2;
using frying_driver::Dish;
using testing_support::near;

namespace {

// Fixed points of the view (factors are 1 on the headless screen).
constexpr Vec2 kPlated{694, 240};  // the plate, moved left for the serving
constexpr Vec2 kBowl{566, 310};    // the batter bowl
constexpr Vec2 kInBatter{560, 320};

Dish vadaPav() {
    Dish d;
    d.bottleHome = {737, 306};
    d.bottleIn = 0.6;
    d.overPan = {250, 400};
    d.streamAfter = 0.5;
    d.lighterStep = 1.2;
    d.lighterIn = 1.55;
    d.lighterHome = {773, 242};
    d.lights = {560, 250};  // the probe, 200 left and 60 up, meets the fire
    d.itemsIn = 1.75;
    d.hintsTheItems = true;  // plate to batter
    d.homes = {{785, 313}, {887, 323}, {949, 273}, {881, 231}, {782, 232}};
    d.waiting = {500, 0};
    d.takenZ = 11;
    d.takenWhileMoving = true;
    d.intoOil = kInBatter;
    d.inOnMove = true;
    d.panRests = {{205, 404}, {101, 382}, {297, 364}, {216, 345}, {143, 340}};
    d.scoops = d.panRests;
    d.raw = "VadaPavView_Vada.png";
    d.browning = {"VadaPavView_FriedVada_2.png", "VadaPavView_FriedVada_3.png", "VadaPavView_FriedVada_4.png",
                  "VadaPavView_FriedVada_5.png"};
    d.browningSeconds = {0.2, 0.2, 0.2, 0.4, 0.2};  // the fourth browns at half speed
    d.lastTouchOff = 2.2;
    d.spoonHome = {781, 251};
    d.serve = {780, 290};  // the spoon's bowl (110 left) in the serving area
    d.servedShift = {-200, 0};
    d.handOver = 0.5;
    d.nextView = "VadaPav_View_4";
    return d;
}
const Dish kDish = vadaPav();

struct VadaPav_View_3Test : ::testing::Test {
    void SetUp() override {
        fry.show();
        ASSERT_NE(fry.view, nullptr);
    }

    testing_support::GameFixture fix;
    frying_driver::Driver<VadaPav_View_3> fry{fix, kDish};
};

TEST_F(VadaPav_View_3Test, PlaysFromOilToTheHandOver) {
    // Built: the bottle slides in, everything else waits off screen, no hint.
    fry.checkBuilt();
    EXPECT_TRUE(fry.handParked());
    // No rectangle ad: the frame, its panel, its particle layer and the view
    // itself (after the stove) each say so.
    EXPECT_EQ(fix.traced("setting", "rectads false"), 4);
    EXPECT_GT(fry.view->bowlFront()->getPositionX(), 1024);
    EXPECT_GT(fry.view->plate()->getPositionX(), 1024);
    fry.checkOilAndLighting();
    EXPECT_TRUE(near(fry.view->bowlFront()->getPosition(), kBowl));
    fry.checkIntoOil({1, 2, 3, 4, 5});
    // The bowl has left; the plate has moved in where it was.
    EXPECT_TRUE(near(fry.view->plate()->getPosition(), kPlated));
    EXPECT_GT(fry.view->bowlFront()->getPositionX(), 1024);
    fry.checkServing({3, 1, 5, 2, 4});
    EXPECT_TRUE(fix.logged("Vec2(POSX*780,POSY*290)"));  // each touch end
}

TEST_F(VadaPav_View_3Test, AVadaLetGoOutsideTheBatterGoesBackAndIsTakenEvenOnTheWay) {
    fry.checkAnItemLetGoShortOfTheOilGoesHome();
}

TEST_F(VadaPav_View_3Test, ADippedVadaGoesBehindTheBowlsRim) {
    fry.pourOil();
    fry.light();
    fry.putIn(1);
    EXPECT_EQ(fry.item(1)->getLocalZOrder(), 9);
    EXPECT_EQ(fry.view->bowlFront()->getLocalZOrder(), 10);
}

}  // namespace

// The shared checks of FryingViews.test.cpp play this dish.
namespace frying_driver {
template <>
const Dish& dishOf<VadaPav_View_3>() {
    return kDish;
}
}  // namespace frying_driver
