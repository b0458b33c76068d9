// The samosa frying view driven as a player would: oil, lighter, four
// samosas into the oil, four lifted out, then the hand-over; plus misses,
// moving props, props of later steps and the view's counters.
#include "recipes/samosa/SamosaView_3.h"

#include "engine/ParticleSystem.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Vec2;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (factors are 1 on the headless screen).
constexpr Vec2 kOilBottleHome{737, 306};
constexpr Vec2 kInPan{250, 400};
constexpr Vec2 kLighterHome{773, 242};
constexpr Vec2 kLightsFlame{560, 250};  // the probe, 200 left and 60 up, meets the flame
constexpr Vec2 kLighterUse{504, 175};
constexpr Vec2 kTrayHome{660, 271};
constexpr Vec2 kSpoonHome{851, 165};
constexpr Vec2 kOilInPan{207, 350};
constexpr Vec2 kTraySlots[] = {{575, 311}, {693, 314}, {583, 259}, {700, 268}};
// Where the n-th samosa dropped lands in the oil.
constexpr Vec2 kOilSpots[] = {{205, 404}, {115, 368}, {212, 342}, {301, 353}};
// A point of each oil spot that the spoon's bowl reaches alone (the samosas
// in the oil overlap).
constexpr Vec2 kScoop[] = {{205, 430}, {90, 368}, {212, 320}, {320, 353}};
constexpr Vec2 kSpoonBowl{110, 0};   // the finger, from the spoon's bowl
constexpr Vec2 kOverTray{780, 290};  // the bowl (110 left) over the tray's drop area

class SamosaView_3Test : public ::testing::Test {
protected:
    void SetUp() override {
        fix.show(SamosaView_3::createScene());
        view = fix.layer<SamosaView_3>();
        ASSERT_NE(view, nullptr);
    }

    void until(double from, double s) { fix.until(from, s); }
    double now() const { return fix.now(); }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    bool inputOn() const { return fix.engine.input().isEnabled(); }
    bool handParked() const {
        return view->frame.hintLayer->hand()->getPosition() == view->frame.hintLayer->parked();
    }

    // Each step from its first moment to the next one, props in place.
    void pourOil() {
        until(0, 0.6);
        fix.drag(kOilBottleHome, kInPan);
        until(now(), 1.55);  // step 2, the lighter home
        ASSERT_EQ(seqNo(), 2);
    }
    void lightStove() {
        fix.down(kLighterHome);
        fix.move(kLightsFlame);
        fix.up(kLightsFlame);
        until(now(), 1.55);  // step 3, tray and samosas on their slots
        ASSERT_EQ(seqNo(), 3);
    }
    // Drops samosa `number` into the oil and waits until input is back.
    void fry(int number) {
        fix.down(kTraySlots[number - 1]);
        ASSERT_EQ(view->frying().picked(), number);
        fix.move(kInPan);
        fix.up(kInPan);
        until(now(), 1.25);
    }
    void fryAll() {
        pourOil();
        lightStove();
        for (int i = 1; i <= 4; ++i) {
            fry(i);
        }
        until(now(), 1.0);  // step 4, the spoon home
        ASSERT_EQ(seqNo(), 4);
    }
    // Scoops samosa `number`, dropped n-th into the oil, and lays it down.
    void liftOut(int number, int spot) {
        fix.down(kSpoonHome);
        fix.move(kScoop[spot] + kSpoonBowl);
        ASSERT_TRUE(view->frying().isCarrying());
        ASSERT_EQ(view->frying().picked(), number);
        fix.move(kOverTray);
        fix.up(kOverTray);
        fix.seconds(0.25);
    }

    testing_support::GameFixture fix;
    SamosaView_3* view = nullptr;
};

TEST_F(SamosaView_3Test, PlaysFromOilToTheHandOver) {
    // Built: the bottle slides in, the rest waits off screen, no hint.
    EXPECT_EQ(seqNo(), 1);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(handParked());
    EXPECT_FALSE(view->frying().fire()->isVisible());
    EXPECT_EQ(view->frying().oilInPan()->getScaleX(), 0);
    EXPECT_GT(view->frying().bottle()->numberOfRunningActions(), 0);
    EXPECT_TRUE(near(view->tray()->getPosition(), kTrayHome + Vec2(600, 0)));
    EXPECT_TRUE(near(view->paper()->getPosition(), kTrayHome + Vec2(600, 10)));
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), kSpoonHome + Vec2(600, 0)));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(near(view->frying().item(i)->getPosition(), kTraySlots[i - 1] + Vec2(600, 0)));
        EXPECT_FLOAT_EQ(view->frying().item(i)->getScaleX(), 0.9f);
    }
    EXPECT_GT(view->frying().lighter()->getPositionX(), 1024);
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

    // Oil: the pan fills, the lighter comes in, step 2 after 1.2 s.
    until(0, 0.6);
    EXPECT_TRUE(near(view->frying().bottle()->getPosition(), kOilBottleHome));
    fix.drag(kOilBottleHome, kInPan);
    const double poured = now();
    EXPECT_FALSE(dragging());
    until(poured, 0.55);
    EXPECT_TRUE(view->frying().oilStream()->isVisible());
    until(poured, 1.15);
    EXPECT_EQ(seqNo(), 1);
    until(poured, 1.25);
    EXPECT_EQ(seqNo(), 2);
    EXPECT_TRUE(handParked());
    until(poured, 1.55);
    EXPECT_FALSE(view->frying().oilStream()->isVisible());
    EXPECT_FLOAT_EQ(view->frying().oilInPan()->getScaleX(), 1.0f);
    EXPECT_TRUE(near(view->frying().lighter()->getPosition(), kLighterHome));

    // Lighting: on the move, the finger still down.
    fix.down(kLighterHome);
    EXPECT_TRUE(dragging());
    fix.move(kLightsFlame);
    const double lit = now();
    EXPECT_FALSE(dragging());
    fix.up(kLightsFlame);
    until(lit, 0.35);
    EXPECT_TRUE(near(view->frying().lighter()->getPosition(), kLighterUse));
    until(lit, 0.55);
    EXPECT_TRUE(view->frying().fire()->isVisible());
    until(lit, 1.25);
    EXPECT_EQ(seqNo(), 3);
    until(lit, 1.55);
    EXPECT_TRUE(near(view->tray()->getPosition(), kTrayHome));
    EXPECT_TRUE(near(view->paper()->getPosition(), kTrayHome));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(near(view->frying().item(i)->getPosition(), kTraySlots[i - 1])) << "samosa " << i;
    }
    EXPECT_GT(view->frying().lighter()->getPositionX(), 1024);
    EXPECT_TRUE(handParked());

    // Into the oil, in any order: each lands on the next spot.
    const int order[] = {3, 1, 4, 2};
    for (int n = 0; n < 4; ++n) {
        fry(order[n]);
        EXPECT_EQ(view->frying().inOil(), n + 1);
        EXPECT_TRUE(near(view->frying().item(order[n])->getPosition(), kOilSpots[n]))
            << "samosa " << order[n];
        EXPECT_EQ(view->frying().item(order[n])->getLocalZOrder(), 9);
    }
    const double fourth = now() - 1.25;
    EXPECT_EQ(seqNo(), 3);
    until(fourth, 1.75);
    EXPECT_EQ(seqNo(), 4);
    EXPECT_FALSE(handParked());  // spoon to the oil
    until(fourth, 2.25);
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), kSpoonHome));

    // Out of the oil, in another order, each onto its own slot.
    for (int number : {2, 4, 1, 3}) {
        int spot = 0;
        while (order[spot] != number) {
            ++spot;
        }
        liftOut(number, spot);
        EXPECT_EQ(view->frying().item(number)->getOpacity(), Frying::kServedOpacity);
        EXPECT_TRUE(near(view->frying().item(number)->getPosition(), kTraySlots[number - 1]))
            << "samosa " << number;
        EXPECT_TRUE(near(view->frying().spoon()->getPosition(), kSpoonHome));
        EXPECT_FALSE(dragging());
        EXPECT_EQ(view->frying().picked(), 0);
    }
    const double out = now() - 0.25;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(picture(view->frying().item(i)), "fry-6.png") << "samosa " << i;
    }
    until(out, 0.45);
    EXPECT_EQ(seqNo(), 4);
    until(out, 0.55);
    // seqNo 5 fades to the eating view at once, once the router builds it.
    EXPECT_EQ(seqNo(), SamosaView_3::kLastSeqNo);
    EXPECT_TRUE(fix.engine.scenes().isFading() || fix.logged("SamosaView_7 is not built yet"));
    EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 4);  // oil, stove, frying, tray
}

TEST_F(SamosaView_3Test, EveryTouchEndWritesANumberedLine) {
    fix.tap({10, 10});
    fix.tap({123.4f, 56.6f});
    EXPECT_TRUE(fix.logged("pos_samosa[1]=Vec2(POSX*10,POSY*10);"));
    EXPECT_TRUE(fix.logged("pos_samosa[2]=Vec2(POSX*123,POSY*57);"));
    pourOil();
    EXPECT_TRUE(fix.logged("pos_samosa[3]=Vec2(POSX*250,POSY*400);"));
    EXPECT_EQ(view->logCount(), 4);
}

TEST_F(SamosaView_3Test, AMissedBottleGoesHomeAndCannotBeTakenOnTheWay) {
    // Not while it slides in.
    fix.frames(10);
    fix.down(view->frying().bottle()->getPosition());
    EXPECT_FALSE(dragging());
    fix.up(view->frying().bottle()->getPosition());

    until(0, 0.6);
    fix.drag(kOilBottleHome, {600, 600});
    const double missed = now();
    EXPECT_FALSE(dragging());
    until(missed, 0.25);  // halfway: a plain move-to of 0.5 s
    EXPECT_NEAR(view->frying().bottle()->getPositionX(), (600 + 737) / 2.0f, 6);
    fix.tap(view->frying().bottle()->getPosition());
    EXPECT_FALSE(dragging());
    until(missed, 0.55);
    EXPECT_TRUE(near(view->frying().bottle()->getPosition(), kOilBottleHome));
    fix.seconds(2);
    EXPECT_EQ(seqNo(), 1);
    EXPECT_EQ(view->frying().oilInPan()->getScaleX(), 0);
    fix.drag(kOilBottleHome, kInPan);
    fix.seconds(1.25);
    EXPECT_EQ(seqNo(), 2);
}

TEST_F(SamosaView_3Test, TheStoveLightsWhenTheFlameMeetsTheBurnerNotAtRelease) {
    until(0, 0.6);
    fix.drag(kOilBottleHome, kInPan);
    until(now(), 1.25);
    ASSERT_EQ(seqNo(), 2);
    // The lighter still slides in: not taken.
    ASSERT_GT(view->frying().lighter()->numberOfRunningActions(), 0);
    fix.down(view->frying().lighter()->getPosition());
    EXPECT_FALSE(dragging());
    fix.up(view->frying().lighter()->getPosition());
    fix.seconds(0.3);

    // Let go short of the burner: home in 0.5 s, not taken on the way.
    fix.down(kLighterHome);
    fix.move({700, 500});
    fix.up({700, 500});
    EXPECT_FALSE(dragging());
    fix.down({700, 500});
    EXPECT_FALSE(dragging());
    fix.up({700, 500});
    fix.seconds(0.55);
    EXPECT_TRUE(near(view->frying().lighter()->getPosition(), kLighterHome));
    EXPECT_FALSE(view->frying().fire()->isVisible());
    EXPECT_EQ(seqNo(), 2);

    // The probe is 200 left of and 60 above the finger; at `corner` its box
    // touches the flame's top right corner (the flame is hidden, its box is not).
    const engine::Rect flame = view->frying().fire()->getBoundingBox();
    const engine::Size tip = view->frying().probe()->getBoundingBox().size;
    const Vec2 corner{flame.maxX() + 200 + tip.width / 2, flame.maxY() - 60 + tip.height / 2};
    fix.down(kLighterHome);
    for (Vec2 miss : {corner + Vec2(2, 0), corner + Vec2(0, 2)}) {
        fix.move(miss);
        EXPECT_TRUE(dragging());
    }
    fix.move(corner);
    EXPECT_FALSE(dragging());
    fix.up(corner);  // changes nothing
    fix.seconds(1.25);
    EXPECT_EQ(seqNo(), 3);
    EXPECT_TRUE(view->frying().fire()->isVisible());
}

TEST_F(SamosaView_3Test, OnlyTheCurrentStepsPropIsTaken) {
    // Step 1: the lighter, the tray's samosas and the spoon wait off screen.
    until(0, 0.6);
    for (Vec2 p : {Vec2{1300, 242}, kTraySlots[0] + Vec2(600, 0), kSpoonHome + Vec2(600, 0)}) {
        fix.down(p);
        EXPECT_FALSE(dragging());
        fix.up(p);
    }
    pourOil();
    lightStove();
    // Step 3: the spoon, where it will lie, is not a samosa.
    fix.down(kSpoonHome);
    EXPECT_FALSE(dragging());
    fix.up(kSpoonHome);

    for (int i = 1; i <= 4; ++i) {
        fry(i);
    }
    until(now(), 1.0);
    ASSERT_EQ(seqNo(), 4);
    // Step 4: a samosa in the oil is not picked by hand.
    fix.down(kOilSpots[3]);
    EXPECT_FALSE(dragging());
    fix.move({600, 600});
    fix.up({600, 600});
    EXPECT_TRUE(near(view->frying().item(4)->getPosition(), kOilSpots[3]));
}

TEST_F(SamosaView_3Test, SamosasAreTakenOnlyOnceTheyLieStillOnTheTray) {
    pourOil();
    fix.down(kLighterHome);
    fix.move(kLightsFlame);
    fix.up(kLightsFlame);
    until(now(), 1.25);
    ASSERT_EQ(seqNo(), 3);
    // Still sliding in for another 0.25 s.
    const Vec2 sliding = view->frying().item(1)->getPosition();
    ASSERT_GT(view->frying().item(1)->numberOfRunningActions(), 0);
    fix.down(sliding);
    EXPECT_FALSE(dragging());
    fix.up(sliding);
    fix.seconds(0.3);
    fix.down(kTraySlots[0]);
    EXPECT_TRUE(dragging());
    EXPECT_EQ(view->frying().picked(), 1);
    EXPECT_EQ(view->frying().item(1)->getLocalZOrder(), 0);  // keeps its z-order while carried
}

TEST_F(SamosaView_3Test, ASamosaLetGoOffThePanStaysWhereItFellAndStaysHeld) {
    pourOil();
    lightStove();
    fix.down(kTraySlots[1]);
    fix.move({500, 600});
    fix.up({480, 620});
    EXPECT_TRUE(near(view->frying().item(2)->getPosition(), {480, 620}));  // placed at the release
    EXPECT_TRUE(dragging());
    EXPECT_EQ(view->frying().inOil(), 0);
    fix.seconds(1);
    EXPECT_TRUE(near(view->frying().item(2)->getPosition(), {480, 620}));

    // The next touch, begun anywhere, takes nothing new but moves it on.
    fix.down(kTraySlots[0]);
    EXPECT_EQ(view->frying().picked(), 2);
    fix.move(kInPan);
    EXPECT_TRUE(near(view->frying().item(2)->getPosition(), kInPan));
    fix.up(kInPan);
    EXPECT_FALSE(dragging());
    fix.seconds(1.25);
    EXPECT_EQ(view->frying().inOil(), 1);
    EXPECT_TRUE(near(view->frying().item(2)->getPosition(), kOilSpots[0]));
    EXPECT_TRUE(near(view->frying().item(1)->getPosition(), kTraySlots[0]));
}

TEST_F(SamosaView_3Test, DropsSilenceInputWhileTheSamosaSlidesInAndItFriesLater) {
    pourOil();
    lightStove();
    for (int i = 1; i <= 4; ++i) {
        fix.down(kTraySlots[i - 1]);
        fix.move(kInPan);
        fix.up(kInPan);
        const double dropped = now();
        EXPECT_FALSE(inputOn());
        fix.tap(kTraySlots[i % 4]);  // lost
        EXPECT_FALSE(dragging());
        until(dropped, 1.15);
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view->frying().inOil(), i - 1);
        until(dropped, 1.25);
        EXPECT_TRUE(inputOn()) << "samosa " << i;
        EXPECT_EQ(view->frying().inOil(), i);
        EXPECT_EQ(picture(view->frying().item(i)), "fry-1.png");
        if (i == 4) {
            // Frying starts 2.2 s after the drop, goes through fry-2 to
            // fry-6 at 0.2 s each; the lifting step begins before it ends.
            until(dropped, 1.75);
            EXPECT_EQ(seqNo(), 4);
            until(dropped, 2.3);
            EXPECT_EQ(picture(view->frying().item(4)), "fry-2.png");
            until(dropped, 2.9);
            EXPECT_EQ(picture(view->frying().item(4)), "fry-5.png");
            until(dropped, 3.1);
            EXPECT_EQ(picture(view->frying().item(4)), "fry-6.png");
            fix.seconds(1);
            EXPECT_EQ(picture(view->frying().item(4)), "fry-6.png");
        }
    }
}

TEST_F(SamosaView_3Test, ASamosaInTheOilIsNeverDroppedInAgain) {
    pourOil();
    lightStove();
    fry(1);
    fix.seconds(2.1);  // its actions have ended
    ASSERT_EQ(view->frying().item(1)->numberOfRunningActions(), 0);
    fix.down(kOilSpots[0]);
    EXPECT_FALSE(dragging());
    fix.move({kOilSpots[0].x + 5, kOilSpots[0].y + 5});
    fix.up({kOilSpots[0].x + 5, kOilSpots[0].y + 5});
    EXPECT_TRUE(inputOn());
    fix.seconds(1.3);
    EXPECT_EQ(view->frying().inOil(), 1);
    EXPECT_TRUE(near(view->frying().item(1)->getPosition(), kOilSpots[0]));

    // So the lifting step begins only with all four in the oil.
    for (int i = 2; i <= 3; ++i) {
        fry(i);
    }
    fix.seconds(1);
    EXPECT_EQ(seqNo(), 3);
    fry(4);
    fix.seconds(0.5);
    EXPECT_EQ(seqNo(), 4);
}

TEST_F(SamosaView_3Test, TheSpoonScoopsOnlySamosasInTheOilAndStaysHeldWhenLetGo) {
    fryAll();
    // Let go empty: it stays there, still held; the next touch's moves
    // carry it, wherever the touch began.
    fix.down(kSpoonHome);
    fix.move({600, 600});
    fix.up({600, 600});
    EXPECT_TRUE(dragging());
    fix.seconds(1);
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), {600, 600}));
    fix.down({100, 700});
    fix.move({120, 700});
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), {120, 700}));
    fix.up({120, 700});

    // Lift samosa 1 out; it is never scooped from the tray again.
    fix.down({130, 700});
    fix.move(kScoop[0] + kSpoonBowl);
    ASSERT_EQ(view->frying().picked(), 1);
    fix.move(kOverTray);
    fix.up(kOverTray);
    fix.seconds(0.25);
    fix.down(kSpoonHome);
    fix.move(kTraySlots[0] + kSpoonBowl);
    EXPECT_FALSE(view->frying().isCarrying());
    EXPECT_EQ(view->frying().picked(), 0);

    // Let go while holding: both stay; the next move brings both along.
    fix.move(kScoop[2] + kSpoonBowl);
    ASSERT_TRUE(view->frying().isCarrying());
    ASSERT_EQ(view->frying().picked(), 3);
    fix.move({500, 600});
    fix.up({500, 600});
    fix.seconds(1);
    EXPECT_TRUE(dragging());
    EXPECT_TRUE(near(view->frying().spoon()->getPosition(), {500, 600}));
    EXPECT_TRUE(near(view->frying().item(3)->getPosition(), {390, 600}));
    fix.down({100, 700});
    fix.move({120, 700});
    EXPECT_TRUE(near(view->frying().item(3)->getPosition(), {10, 700}));
    fix.move(kOverTray);
    fix.up(kOverTray);
    EXPECT_EQ(view->frying().item(3)->getOpacity(), Frying::kServedOpacity);
    EXPECT_FALSE(view->frying().isCarrying());
    EXPECT_EQ(seqNo(), 4);  // two still in the oil
}

}  // namespace
