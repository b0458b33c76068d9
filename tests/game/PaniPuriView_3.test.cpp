// The pani puri frying view driven as a player would, through the frying
// driver: oil, lighter, five puris into the oil, five lifted onto the
// plate, the hand-over, a puri let go short of the oil; and the view's own:
// the plate, the opening hint, overlapping puris. The checks every frying
// view shares run in FryingViews.test.cpp.
#include "recipes/panipuri/PaniPuriView_3.h"

#include "game/stations/FryingDriver.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using engine::Vec2;
using frying_driver::Dish;
using testing_support::near;
using testing_support::picture;

namespace {

// Fixed points of the view (the factors are 1 on the headless screen).
constexpr Vec2 kPlateHome{894, 240};
constexpr Vec2 kPlaces[] = {{785, 313}, {887, 323}, {949, 273}, {881, 231}, {782, 232}};

Dish paniPuri() {
    Dish d;
    d.bottleHome = {737, 306};
    d.bottleIn = 0.75;
    d.overPan = {250, 400};
    d.oilDrag = 0.3;
    d.bottleSlidesHome = false;  // back with its ease-out in 0.3 s
    d.streamAfter = 0.7;
    d.lighterStep = 3.0;
    d.lighterIn = 4.05;
    d.bottleGoneFirst = true;
    d.hintsTheLighter = true;
    d.lighterHome = {736, 285};
    d.lights = {560, 250};  // the flame tip, 200 left and 60 up, meets the fire
    d.lightSound = "stove_burning.mp3";
    d.itemsIn = 1.75;
    d.hintsTheItems = true;  // plate to pan
    d.homes = {std::begin(kPlaces), std::end(kPlaces)};
    d.waiting = {500, 0};
    d.takenZ = 11;
    d.itemSound = false;  // puris are taken silently
    d.takenWhileMoving = true;
    d.intoOil = {250, 350};
    d.inOnMove = true;
    d.panRests = {{205, 404}, {101, 382}, {297, 364}, {216, 345}, {143, 340}};
    d.scoops = d.panRests;
    d.raw = "panipuri_puri.png";
    d.browning = {"puri_fry_1.png", "puri_fry_2.png"};
    d.browningSeconds = {0.2, 0.2, 0.2, 0.2, 0.2};
    d.lastTouchOff = 2.2;
    d.spoonHome = {736, 285};
    d.serve = {780, 290};  // the spoon's bowl (110 left) in the plate area
    d.servedShift = {-200, 0};
    d.handOver = 0.5;
    d.nextView = "PaniPuriView_4";
    return d;
}
const Dish kDish = paniPuri();

struct PaniPuriView_3Test : ::testing::Test {
    void SetUp() override {
        fry.show();
        ASSERT_NE(fry.view, nullptr);
    }

    testing_support::GameFixture fix;
    frying_driver::Driver<PaniPuriView_3> fry{fix, kDish};
};

TEST_F(PaniPuriView_3Test, PlaysFromOilToTheHandOver) {
    // Built: the oil slides in, everything else waits off screen; the hand
    // shows the oil to the pan.
    fry.checkBuilt();
    EXPECT_GT(fry.view->plate()->getPositionX(), 1024);
    fry.until(0, 0.35);
    EXPECT_FALSE(fry.handParked());
    fry.checkOilAndLighting();
    EXPECT_TRUE(near(fry.view->plate()->getPosition(), kPlateHome));
    const double last = fry.checkIntoOil({1, 2, 3, 4, 5});
    // They puff up; the plate has moved left for the lifting.
    fry.until(last, 2.75);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(picture(fry.item(i)), "puri_fry_2.png") << "puri " << i;
    }
    EXPECT_TRUE(near(fry.view->plate()->getPosition(), kPlateHome - Vec2(200, 0)));
    fry.checkServing({3, 1, 5, 2, 4});
    EXPECT_TRUE(fix.logged("pos_cutting_use[1]=Vec2(POSX*250,POSY*400);"));
}

TEST_F(PaniPuriView_3Test, APuriLetGoOutsideTheOilGoesBackAndIsTakenEvenOnTheWay) {
    fry.checkAnItemLetGoShortOfTheOilGoesHome();
}

TEST_F(PaniPuriView_3Test, OfOverlappingPurisTheHigherNumberIsTaken) {
    fry.pourOil();
    fry.light();
    // Puris 3 and 4 overlap here.
    const Vec2 both{915, 255};
    ASSERT_TRUE(fry.item(3)->getBoundingBox().containsPoint(both));
    ASSERT_TRUE(fry.item(4)->getBoundingBox().containsPoint(both));
    fix.down(both);
    EXPECT_EQ(fry.frying().picked(), 4);
    // Each puri under the finger is taken in turn: both are raised.
    EXPECT_EQ(fry.item(3)->getLocalZOrder(), 11);
    EXPECT_EQ(fry.item(4)->getLocalZOrder(), 11);
    fix.move({600, 600});
    EXPECT_TRUE(near(fry.item(4)->getPosition(), {600, 600}));
    EXPECT_TRUE(near(fry.item(3)->getPosition(), kPlaces[2]));
}

}  // namespace

// The shared checks of FryingViews.test.cpp play this dish.
namespace frying_driver {
template <>
const Dish& dishOf<PaniPuriView_3>() {
    return kDish;
}
}  // namespace frying_driver
