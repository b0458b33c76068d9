// Samosa filling view played as a player would: oil, lighter, six bowls in
// any order, the peas, four spices and the stir, then the hand-over; plus
// the misses, the moving props and the view's counters.
#include "recipes/samosa/SamosaView_5.h"

#include "game/stations/PanFillingDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (factors are 1 on the headless screen).
constexpr Vec2 kOilBottleHome{737, 306};
constexpr Vec2 kInPan{250, 400};
constexpr Vec2 kLighterHome{773, 242};
constexpr Vec2 kLightsFire{560, 250};  // the probe, 200 left and 60 up, meets the flame
constexpr Vec2 kBowlHomes[] = {{541, 305}, {539, 191}, {730, 307}, {731, 189},
                               {921, 307}, {929, 191}, {737, 306}};
constexpr Vec2 kPieces[] = {{137, 337}, {219, 353}, {178, 341}, {201, 323},
                            {165, 362}, {134, 325}, {178, 331}};
constexpr Vec2 kSpiceSpoonHome{542, 264};
constexpr Vec2 kTrayPoints[] = {{758, 261}, {640, 180}, {870, 340}, {700, 300}};  // anywhere on the tray
constexpr Vec2 kStirringSpoonHome{737, 306};
constexpr Vec2 kOffTarget{600, 600};

struct SamosaView5Test : testing_support::PanFillingDriver<SamosaView_5> {
    bool inputOn() const { return engine.input().isEnabled(); }
    std::vector<Sprite*> heaps() const {
        std::vector<Sprite*> all;
        for (int i = 1; i <= SamosaView_5::kBowls; ++i) {
            all.push_back(view->vegetableInPan(i));
        }
        for (int i = 1; i <= SamosaView_5::kSpices; ++i) {
            all.push_back(view->spiceInPan(i));
        }
        return all;
    }

    // Each step from its first moment to the next, props at rest.
    void pourOil() {
        until(0, 0.6);
        drag(kOilBottleHome, kInPan, 0.2);
        until(now(), 1.6);
        ASSERT_EQ(seqNo(), 2);
    }
    void lightStove() {
        down(kLighterHome);
        move(kLightsFire);
        up(kLightsFire);
        until(now(), 1.6);
        ASSERT_EQ(seqNo(), 3);
    }
    void pourBowl(int number) {
        drag(kBowlHomes[number - 1], kInPan, 0.2);
        until(now(), view->bowlsPoured() == 6 ? 2.25 : 1.25);
    }
    void allBowls() {
        for (int b : {6, 1, 5, 2, 4, 3}) {
            pourBowl(b);
        }
        ASSERT_EQ(seqNo(), 4);
        until(now(), 0.85);  // the peas have arrived
        pourBowl(7);
        until(now(), 0.4);  // the tray is in place
        ASSERT_EQ(seqNo(), 5);
    }
    // Spoons spice i (0..3) and waits `wait` seconds.
    void spice(int i, double wait = 3.9) {
        drag(kSpiceSpoonHome, kTrayPoints[i], 0.2);
        until(now(), wait);
    }
};

TEST_F(SamosaView5Test, PlaysFromOilToTheHandOver) {
    // Built: only the bottle slides in; no hint is ever shown.
    EXPECT_EQ(seqNo(), 1);
    EXPECT_TRUE(inputOn());
    EXPECT_GT(view->oilBottle()->numberOfRunningActions(), 0);
    EXPECT_FALSE(view->flame()->isVisible());
    EXPECT_EQ(view->oilInPan()->getScaleX(), 0);
    EXPECT_EQ(view->filling()->getScaleX(), 0);
    std::vector<Vec2> heapsAt(std::begin(kPieces), std::end(kPieces));
    heapsAt.insert(heapsAt.end(), std::begin(kPieces), std::begin(kPieces) + SamosaView_5::kSpices);
    std::vector<engine::ParticleSystem*> streams;
    for (int i = 1; i <= SamosaView_5::kBowls; ++i) {
        streams.push_back(view->bits(i));
    }
    expectAnEmptyPan(heapsAt, streams, heaps());
    for (int i = 1; i <= SamosaView_5::kSpices; ++i) {  // the dust streams from over the pan
        EXPECT_TRUE(near(view->dust(i)->getPosition(), {222, 442})) << i;
        EXPECT_FALSE(view->dust(i)->isActive()) << i;
    }
    for (int i = 1; i <= 7; ++i) {
        EXPECT_GT(view->bowl(i)->getPositionX(), 1024) << i;
    }
    EXPECT_EQ(view->bowl(7)->getScaleX(), 0);
    EXPECT_GT(view->tray()->getPositionX(), 1024);
    EXPECT_GT(view->spiceSpoon()->getPositionX(), 1024);
    EXPECT_GT(view->lighter()->getPositionX(), 1024);
    EXPECT_GT(view->stirringSpoon()->getPositionX(), 1024);

    // Oil: step 2 after 1.2 s, the lighter at home at 1.5 s.
    until(0, 0.6);
    EXPECT_TRUE(near(view->oilBottle()->getPosition(), kOilBottleHome));
    drag(kOilBottleHome, kInPan, 0.2);
    const double poured = now();
    EXPECT_FALSE(dragging());
    until(poured, 1.15);
    EXPECT_EQ(seqNo(), 1);
    until(poured, 1.25);
    EXPECT_EQ(seqNo(), 2);
    until(poured, 1.55);
    EXPECT_TRUE(near(view->lighter()->getPosition(), kLighterHome));
    EXPECT_FLOAT_EQ(view->oilInPan()->getScaleX(), 0.7f);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 1);

    // Lighting happens on the move, with the finger still down.
    down(kLighterHome);
    move(kLightsFire);
    const double lit = now();
    EXPECT_FALSE(dragging());
    up(kLightsFire);
    until(lit, 0.55);
    EXPECT_TRUE(view->flame()->isVisible());
    until(lit, 1.55);
    EXPECT_EQ(seqNo(), 3);
    EXPECT_GT(view->oilBottle()->getPositionX(), 1024);
    EXPECT_GT(view->lighter()->getPositionX(), 1024);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(near(view->bowl(i)->getPosition(), kBowlHomes[i - 1])) << i;
    }

    // Six bowls in any order; each one's pieces at its own place; the touch
    // dispatch is off for 1.2 s after each.
    int n = 0;
    for (int b : {6, 1, 5, 2, 4, 3}) {
        ++n;
        drag(kBowlHomes[b - 1], kInPan, 0.2);
        const double dropped = now();
        EXPECT_EQ(view->bowlsPoured(), n);
        EXPECT_EQ(view->selectedBowl(), b);
        EXPECT_FALSE(inputOn());
        until(dropped, 0.75);
        EXPECT_TRUE(view->bits(b)->isActive()) << b;
        until(dropped, 1.1);
        EXPECT_EQ(picture(view->bowl(b)), "Common_plate.png");
        EXPECT_TRUE(near(view->vegetableInPan(b)->getPosition(), kPieces[b - 1]));
        EXPECT_FLOAT_EQ(view->vegetableInPan(b)->getScaleX(), 0.7f);
        EXPECT_FALSE(inputOn());
        until(dropped, 1.25);
        EXPECT_EQ(inputOn(), n < 6) << n;
        if (n == 6) {
            EXPECT_EQ(seqNo(), 4);
            // The peas: they grow 2.2 s after the drop, then slide home.
            until(dropped, 2.15);
            EXPECT_EQ(view->bowl(7)->getScaleX(), 0);
            EXPECT_FALSE(inputOn());
            until(dropped, 2.25);
            EXPECT_TRUE(inputOn());
            until(dropped, 3.05);
            EXPECT_FLOAT_EQ(view->bowl(7)->getScaleX(), 1.0f);
            EXPECT_TRUE(near(view->bowl(7)->getPosition(), kBowlHomes[6]));
        } else {
            EXPECT_EQ(seqNo(), 3);
        }
    }

    // The peas bring in the spice tray, its bowls and spoon.
    drag(kBowlHomes[6], kInPan, 0.2);
    const double peas = now();
    EXPECT_EQ(view->bowlsPoured(), 7);
    until(peas, 0.75);
    EXPECT_EQ(picture(view->bowl(7)), "SamosaView_BowlEmpty.png");
    EXPECT_TRUE(view->bits(7)->isActive());
    until(peas, 1.55);
    EXPECT_EQ(seqNo(), 5);
    EXPECT_TRUE(near(view->tray()->getPosition(), {758, 261}));
    EXPECT_TRUE(near(view->spiceSpoon()->getPosition(), kSpiceSpoonHome));
    EXPECT_TRUE(near(view->spiceBowl(4)->getPosition(), {817, 236}));

    // Four spices, always in the order 1 to 4, wherever on the tray.
    for (int i = 1; i <= 4; ++i) {
        drag(kSpiceSpoonHome, kTrayPoints[i - 1], 0.2);
        const double spooned = now();
        EXPECT_EQ(view->spiceBowl(i)->getOpacity(), 200);
        EXPECT_EQ(view->spiceCount(), i == 4 ? 0 : i);
        until(spooned, 0.35);
        EXPECT_EQ(picture(view->spiceSpoon()), "masalaInSpoon_" + std::to_string(i) + ".png");
        until(spooned, 1.95);
        EXPECT_TRUE(view->dust(i)->isActive());
        until(spooned, 2.65);
        EXPECT_EQ(picture(view->spiceSpoon()), "spoon-empty.png");
        EXPECT_FLOAT_EQ(view->spiceInPan(i)->getScaleX(), 0.7f);
        EXPECT_TRUE(near(view->spiceInPan(i)->getPosition(), kPieces[i - 1]));
        if (i < 4) {
            until(spooned, 3.85);
            EXPECT_TRUE(near(view->spiceSpoon()->getPosition(), kSpiceSpoonHome));
            EXPECT_EQ(seqNo(), 5);
        } else {
            until(spooned, 3.05);
            EXPECT_EQ(seqNo(), 6);
            until(spooned, 4.0);
            // Everything of the spices has gone; the stirring spoon is home.
            EXPECT_TRUE(near(view->spiceSpoon()->getPosition(), {2500, 2500}));
            EXPECT_GT(view->tray()->getPositionX(), 1024);
            EXPECT_GT(view->spiceBowl(2)->getPositionX(), 1024);
            EXPECT_TRUE(near(view->stirringSpoon()->getPosition(), kStirringSpoonHome));
        }
    }

    // The stir: pieces shrink, then vanish into the filling; the hand-over
    // 3.5 s after the drop, at once.
    const double stirred =
        stirAndExpectTheHeapsToMelt(kStirringSpoonHome, kInPan, "SamosaView_SamosaMix_2.png", heaps());
    expectTheSpoonGone(stirred, view->stirringSpoon(), kInPan.y);
    EXPECT_EQ(picture(view->filling()), "SamosaView_SamosaMix_1.png");
    EXPECT_EQ(seqNo(), 6);
    EXPECT_FALSE(engine.scenes().isFading());
    until(stirred, 3.55);
    EXPECT_TRUE(engine.scenes().isFading());
    seconds(0.6);
    EXPECT_EQ(sceneName(), "SamosaView_6");
}

TEST_F(SamosaView5Test, MissedDropsFollowEachPropsOwnRule) {
    // The bottle and the lighter go home in 0.5 s and are free again.
    until(0, 0.6);
    drag(kOilBottleHome, kOffTarget, 0.2);
    EXPECT_FALSE(dragging());
    down(kOilBottleHome);  // still on its way back
    EXPECT_FALSE(dragging());
    up(kOilBottleHome);
    until(now(), 0.5);
    EXPECT_TRUE(near(view->oilBottle()->getPosition(), kOilBottleHome));
    EXPECT_EQ(seqNo(), 1);
    pourOil();
    down(kLighterHome);
    move({700, 500});
    up({700, 500});
    EXPECT_FALSE(dragging());
    EXPECT_FALSE(view->flame()->isVisible());
    until(now(), 0.55);
    EXPECT_TRUE(near(view->lighter()->getPosition(), kLighterHome));
    lightStove();

    // A bowl dropped off the pan stays where it fell, still held: a touch
    // anywhere carries it on.
    drag(kBowlHomes[0], kOffTarget, 0.2);
    EXPECT_TRUE(dragging());
    EXPECT_TRUE(near(view->bowl(1)->getPosition(), kOffTarget));
    EXPECT_EQ(view->bowlsPoured(), 0);
    drag({100, 650}, kInPan, 0.2);
    EXPECT_FALSE(dragging());
    EXPECT_EQ(view->bowlsPoured(), 1);
    EXPECT_EQ(view->selectedBowl(), 1);
    expectTipIn(view->bowl(1), kBowlHomes[0].y);
}

TEST_F(SamosaView5Test, AMissedStirSendsTheSpoonHomeStillHeld) {
    pourOil();
    lightStove();
    allBowls();
    for (int i = 0; i < 3; ++i) {
        spice(i);
    }
    spice(3, 4.0);  // the stirring spoon at rest at home
    ASSERT_EQ(seqNo(), 6);
    expectAMissedStirToGoHome(view->stirringSpoon(), kStirringSpoonHome, kOffTarget, true);
}

TEST_F(SamosaView5Test, MovingPropsWaitButTheStirringSpoonMayBeTakenOnItsWay) {
    pourOil();
    lightStove();
    for (int b = 1; b <= 6; ++b) {
        pourBowl(b);
    }
    // The peas slide home 2.2 to 3.0 s after the sixth bowl: not yet.
    until(now(), 0.3);
    ASSERT_GT(view->bowl(7)->numberOfRunningActions(), 0);
    down(view->bowl(7)->getPosition());
    EXPECT_FALSE(dragging());
    up(view->bowl(7)->getPosition());
    until(now(), 0.6);
    pourBowl(7);
    until(now(), 0.4);

    // The spice spoon is not taken during its trip; a miss keeps it held.
    drag(kSpiceSpoonHome, kTrayPoints[0], 0.2);
    until(now(), 1.0);
    down(view->spiceSpoon()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->spiceSpoon()->getPosition());
    until(now(), 2.9);
    drag(kSpiceSpoonHome, kOffTarget, 0.2);
    EXPECT_TRUE(dragging());
    EXPECT_EQ(view->spiceCount(), 1);
    drag({100, 650}, kTrayPoints[1], 0.2);
    EXPECT_EQ(view->spiceCount(), 2);
    until(now(), 3.9);
    spice(2);
    spice(3, 3.2);
    ASSERT_EQ(seqNo(), 6);

    // The stirring spoon is still sliding home (it arrives at 3.5 s), yet it
    // can be taken; a miss sends it home but it stays held.
    ASSERT_GT(view->stirringSpoon()->numberOfRunningActions(), 0);
    down(view->stirringSpoon()->getPosition());
    EXPECT_TRUE(dragging());
    move(kOffTarget);
    up(kOffTarget);
    EXPECT_TRUE(dragging());
    until(now(), 0.55);
    EXPECT_TRUE(near(view->stirringSpoon()->getPosition(), kStirringSpoonHome));
    down({500, 600});  // anywhere: the held spoon comes to the finger
    move({500, 600});
    EXPECT_TRUE(near(view->stirringSpoon()->getPosition(), {500, 600}));
    move(kInPan);
    up(kInPan);
    const double stirred = now();

    // The drag stays set after the stir, but further touches neither move
    // the spoon nor stir a second time.
    EXPECT_TRUE(dragging());
    until(stirred, 1.0);
    drag({600, 500}, kInPan, 0.2);
    EXPECT_FALSE(near(view->stirringSpoon()->getPosition(), kInPan));
    EXPECT_EQ(view->stirringSpoon()->numberOfRunningActions(), 1);  // one stir
    until(stirred, 3.55);
    EXPECT_TRUE(engine.scenes().isFading());
    seconds(0.1);
    // Oil, lighter, sixth bowl, peas, four spices and one stir.
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 9);
}

TEST_F(SamosaView5Test, EveryTouchEndIsLoggedWithItsNumber) {
    tap({100, 200});
    tap({300, 400});
    EXPECT_TRUE(logged("pos_VegInPan[1]=Vec2(POSX*100,POSY*200);"));
    EXPECT_TRUE(logged("pos_VegInPan[2]=Vec2(POSX*300,POSY*400);"));
}

}  // namespace
