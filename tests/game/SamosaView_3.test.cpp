// The samosa frying view driven as a player would, through the frying
// driver: oil, lighter, four samosas into the oil, four lifted out, the
// hand-over; and the view's own: the tray and its paper, the numbered touch
// log, samosas that stay held when let go off the pan. The checks every
// frying view shares run in FryingViews.test.cpp.
#include "recipes/samosa/SamosaView_3.h"

#include "engine/ParticleSystem.h"
#include "game/stations/FryingDriver.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using engine::Vec2;
using frying_driver::Dish;
using testing_support::near;
using testing_support::picture;

namespace {

// Fixed points of the view (factors are 1 on the headless screen).
constexpr Vec2 kTrayHome{660, 271};
constexpr Vec2 kInPan{250, 400};
constexpr Vec2 kTraySlots[] = {{575, 311}, {693, 314}, {583, 259}, {700, 268}};
constexpr Vec2 kOilSpots[] = {{205, 404}, {115, 368}, {212, 342}, {301, 353}};

Dish samosa() {
    Dish d;
    d.bottleHome = {737, 306};
    d.bottleIn = 0.6;
    d.overPan = kInPan;
    d.streamAfter = 0.5;
    d.lighterStep = 1.2;
    d.lighterIn = 1.55;
    d.lighterHome = {773, 242};
    d.lights = {560, 250};  // the probe, 200 left and 60 up, meets the flame
    d.itemsIn = 1.55;
    d.homes = {std::begin(kTraySlots), std::end(kTraySlots)};
    d.waiting = {600, 0};
    d.itemScale = 0.9f;
    d.intoOil = kInPan;
    d.panRests = {std::begin(kOilSpots), std::end(kOilSpots)};
    // A point of each oil spot that the spoon's bowl reaches alone (the
    // samosas in the oil overlap).
    d.scoops = {{205, 430}, {90, 368}, {212, 320}, {320, 353}};
    d.raw = "fry-1.png";
    d.browning = {"fry-2.png", "fry-3.png", "fry-4.png", "fry-5.png", "fry-6.png"};
    d.browningSeconds = {0.2, 0.2, 0.2, 0.2};
    d.spoonHome = {851, 165};
    d.serve = {780, 290};  // the bowl (110 left) over the tray's drop area
    d.spoonAlwaysHeld = true;
    d.nextView = "SamosaView_7";
    return d;
}
const Dish kDish = samosa();

struct SamosaView_3Test : ::testing::Test {
    void SetUp() override {
        fry.show();
        ASSERT_NE(fry.view, nullptr);
        view = fry.view;
    }

    testing_support::GameFixture fix;
    frying_driver::Driver<SamosaView_3> fry{fix, kDish};
    SamosaView_3* view = nullptr;
};

TEST_F(SamosaView_3Test, PlaysFromOilToTheHandOver) {
    // Built: the bottle slides in, the rest waits off screen, no hint.
    fry.checkBuilt();
    EXPECT_TRUE(fry.handParked());
    EXPECT_TRUE(near(view->tray()->getPosition(), kTrayHome + Vec2(600, 0)));
    EXPECT_TRUE(near(view->paper()->getPosition(), kTrayHome + Vec2(600, 10)));
    EXPECT_TRUE(near(fry.frying().spoon()->getPosition(), kDish.spoonHome + Vec2(600, 0)));
    EXPECT_TRUE(near(view->frame.moreAppsButton->getPosition(), {964, 708}));
    // The dust is made before the title, so the title draws over it.
    int dust = -1, title = -1;
    const auto& children = view->getChildren();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        if (dust < 0 && dynamic_cast<engine::ParticleSystem*>(children[i].get())) {
            dust = i;
        }
        auto* sprite = dynamic_cast<engine::Sprite*>(children[i].get());
        if (sprite && picture(sprite) == "samosa.png") {
            title = i;
        }
    }
    EXPECT_GE(dust, 0);
    EXPECT_LT(dust, title);

    fry.checkOilAndLighting();
    EXPECT_TRUE(near(view->tray()->getPosition(), kTrayHome));
    EXPECT_TRUE(near(view->paper()->getPosition(), kTrayHome));
    // Into the oil, in any order: each lands on the next spot; out of it in
    // another order, each onto its own slot.
    fry.checkIntoOil({3, 1, 4, 2});
    fry.checkServing({2, 4, 1, 3});
}

TEST_F(SamosaView_3Test, EveryTouchEndWritesANumberedLine) {
    fix.tap({10, 10});
    fix.tap({123.4f, 56.6f});
    EXPECT_TRUE(fix.logged("pos_samosa[1]=Vec2(POSX*10,POSY*10);"));
    EXPECT_TRUE(fix.logged("pos_samosa[2]=Vec2(POSX*123,POSY*57);"));
    fry.pourOil();
    EXPECT_TRUE(fix.logged("pos_samosa[3]=Vec2(POSX*250,POSY*400);"));
    EXPECT_EQ(view->logCount(), 4);
}

TEST_F(SamosaView_3Test, SamosasAreTakenOnlyOnceTheyLieStillOnTheTray) {
    fry.pourOil();
    fix.down(kDish.lighterHome);
    fix.move(kDish.lights);
    fix.up(kDish.lights);
    fry.until(fry.now(), 1.25);
    ASSERT_EQ(fry.seqNo(), 3);
    // Still sliding in for another 0.25 s.
    const Vec2 sliding = fry.item(1)->getPosition();
    ASSERT_GT(fry.item(1)->numberOfRunningActions(), 0);
    fix.down(sliding);
    EXPECT_FALSE(fry.dragging());
    fix.up(sliding);
    fix.seconds(0.3);
    fix.down(kTraySlots[0]);
    EXPECT_TRUE(fry.dragging());
    EXPECT_EQ(fry.frying().picked(), 1);
    EXPECT_EQ(fry.item(1)->getLocalZOrder(), 0);  // keeps its z-order while carried
}

TEST_F(SamosaView_3Test, ASamosaLetGoOffThePanStaysWhereItFellAndStaysHeld) {
    fry.pourOil();
    fry.light();
    fix.down(kTraySlots[1]);
    fix.move({500, 600});
    fix.up({480, 620});
    EXPECT_TRUE(near(fry.item(2)->getPosition(), {480, 620}));  // placed at the release
    EXPECT_TRUE(fry.dragging());
    EXPECT_EQ(fry.frying().inOil(), 0);
    fix.seconds(1);
    EXPECT_TRUE(near(fry.item(2)->getPosition(), {480, 620}));

    // The next touch, begun anywhere, takes nothing new but moves it on.
    fix.down(kTraySlots[0]);
    EXPECT_EQ(fry.frying().picked(), 2);
    fix.move(kInPan);
    EXPECT_TRUE(near(fry.item(2)->getPosition(), kInPan));
    fix.up(kInPan);
    EXPECT_FALSE(fry.dragging());
    fix.seconds(1.25);
    EXPECT_EQ(fry.frying().inOil(), 1);
    EXPECT_TRUE(near(fry.item(2)->getPosition(), kOilSpots[0]));
    EXPECT_TRUE(near(fry.item(1)->getPosition(), kTraySlots[0]));
}

}  // namespace

// The shared checks of FryingViews.test.cpp play this dish.
namespace frying_driver {
template <>
const Dish& dishOf<SamosaView_3>() {
    return kDish;
}
}  // namespace frying_driver
