// The pani puri masala view driven as a player would: the potato and four
// bowls tipped into the pan in any order, the spoon's stir, the long fade;
// plus misses, the bowls' overlaps and a bowl that may not be poured twice.
#include "recipes/panipuri/PaniPuriView_5.h"

#include "game/stations/PanFillingDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Sprite;
using engine::Vec2;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (the factors are 1 on the headless screen).
constexpr Vec2 kPan{245, 254};
constexpr Vec2 kPlateHome{641, 231};
constexpr Vec2 kPotatoPieces{646, 252};
constexpr Vec2 kBowls[] = {{951, 220}, {929, 330}, {794, 309}, {817, 192}};
constexpr Vec2 kPiles[] = {{168, 274}, {247, 289}, {224, 261}, {249, 265}};
constexpr Vec2 kNowhere{500, 600};

struct PaniPuriView_5Test : testing_support::PanFillingDriver<PaniPuriView_5> {
    static constexpr Vec2 kPouringPoint = kPourPoint;

    Sprite* hand() const { return view->frame.hintLayer->hand(); }
    std::vector<Sprite*> heaps() const {
        std::vector<Sprite*> all;
        for (int k = 1; k <= PaniPuriView_5::kBowls; ++k) {
            all.push_back(view->masalaPile(k));
        }
        return all;
    }
    void potatoIn() { drag(kPlateHome, kPan, 0.2); }
    void bowlIn(int k) { drag(kBowls[k - 1], kPan, 0.2); }
    void allIn() {
        potatoIn();
        for (int k = 1; k <= PaniPuriView_5::kBowls; ++k) {
            bowlIn(k);
        }
    }
    // Until the spoon lies still on the plate.
    void waitForSpoon() {
        for (int i = 0; i < 600; ++i) {
            if (view->spoon()->numberOfRunningActions() == 0 &&
                near(view->spoon()->getPosition(), kPlateHome)) {
                return;
            }
            frames(1);
        }
        FAIL() << "the spoon never came";
    }
};

TEST_F(PaniPuriView_5Test, BuildsWithFullBowlsAnEmptyPanAndTheHintAfterTwoSeconds) {
    EXPECT_EQ(seqNo(), 1);
    EXPECT_EQ(view->masalaCount(), 0);
    EXPECT_EQ(view->selectedBowl(), 0);
    EXPECT_TRUE(view->isUpdateScheduled());
    std::vector<engine::ParticleSystem*> streams;
    for (int k = 1; k <= PaniPuriView_5::kBowls; ++k) {
        streams.push_back(view->ingredientParticle(k));
    }
    expectAnEmptyPan(std::vector<Vec2>(std::begin(kPiles), std::end(kPiles)), streams, heaps());
    EXPECT_EQ(view->masalaInPan(), pan().contents());
    EXPECT_EQ(view->panFront(), pan().front());
    EXPECT_FLOAT_EQ(view->plate()->getScaleX(), 0.9f);
    EXPECT_TRUE(near(view->spoon()->getPosition(), {1241, 231}));
    for (int k = 1; k <= PaniPuriView_5::kBowls; ++k) {
        const auto& b = view->bowl(k);
        EXPECT_TRUE(near(b.back->getPosition(), kBowls[k - 1]));
        EXPECT_TRUE(near(b.masala->getPosition(), kBowls[k - 1] + Vec2(0, 20)));
        EXPECT_EQ(picture(b.masala), "masala_inBowl_" + std::to_string(k) + ".png");
    }
    frames(119);
    EXPECT_EQ(hand()->getPosition(), view->frame.hintLayer->parked());
    frames(1);
    EXPECT_TRUE(near(hand()->getPosition(), kPlateHome));
}

TEST_F(PaniPuriView_5Test, PlaysThroughInAnyOrderAndFadesSlowlyToTheEatingView) {
    // The potato: the step advances at the drop.
    potatoIn();
    EXPECT_EQ(seqNo(), 2);
    EXPECT_EQ(view->masalaCount(), 1);
    EXPECT_EQ(view->plate()->getLocalZOrder(), 4);
    EXPECT_EQ(view->potatoPieces()->getLocalZOrder(), 4);
    EXPECT_EQ(picture(view->masalaInPan()), "potato_inPan.png");
    expectTipIn(view->plate(), 231);
    EXPECT_FLOAT_EQ(view->masalaInPan()->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(view->potatoPieces()->getScale(), 0);

    // The bowls in an order of their own; each opens the next step at once.
    const int order[] = {3, 1, 4, 2};
    int step = 2;
    for (int k : order) {
        const int streamsOn = view->ingredientParticle(k)->isActive();
        bowlIn(k);
        ++step;
        EXPECT_EQ(seqNo(), step);
        EXPECT_EQ(view->selectedBowl(), k);
        EXPECT_EQ(view->bowl(k).front->getLocalZOrder(), 4);
        frames(kAtPour - 1);
        EXPECT_EQ(view->ingredientParticle(k)->isActive(), streamsOn);
        frames(1);
        EXPECT_TRUE(view->ingredientParticle(k)->isActive()) << "bowl " << k;
        EXPECT_TRUE(near(view->bowl(k).back->getPosition(), kPouringPoint));
        EXPECT_TRUE(near(view->bowl(k).masala->getPosition(), kPouringPoint + Vec2(0, 20)));
        frames(30);
        EXPECT_FLOAT_EQ(view->masalaPile(k)->getScale(), 0.7f);
        frames(6);
        EXPECT_FLOAT_EQ(view->bowl(k).masala->getScale(), 0);
        if (k != order[3]) {
            frames(kPoured - 66);
            EXPECT_TRUE(near(view->bowl(k).front->getPosition(), {1200, kBowls[k - 1].y}));
        }
    }
    EXPECT_EQ(seqNo(), PaniPuriView_5::kStirStep);
    EXPECT_EQ(view->masalaCount(), PaniPuriView_5::kIngredients);

    // The spoon slides in 3.5 s after the last bowl.
    frames(210 - 66 - 1);
    EXPECT_TRUE(near(view->spoon()->getPosition(), {1241, 231}));
    frames(1 + 30);
    EXPECT_TRUE(near(view->spoon()->getPosition(), kPlateHome));

    // The stir; the heaps shrink into one masala; 2.5 s later a fade of 7 s.
    const double stirred = stirAndExpectTheHeapsToMelt(kPlateHome, kPan, "Masala.png", heaps());
    EXPECT_EQ(view->spoon()->getLocalZOrder(), 4);
    frames(150 - 91 - 1);
    EXPECT_FALSE(engine.scenes().isFading());
    frames(1);
    EXPECT_TRUE(engine.scenes().isFading());
    const double fading = now();
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 6);
    EXPECT_TRUE(logged("pos_masalaInPan[6]=Vec2(POSX*245,POSY*254);"));
    expectTheSpoonGone(stirred, view->spoon(), kPan.y);
    // While it darkens the scene still moves: "Ready!" over the dish breathes
    const Sprite* ready = testing_support::childShowing(*view, "ready_pop.png");
    ASSERT_NE(ready, nullptr);
    const float breath = ready->getScaleX();
    const engine::Vec2 carried = pan().front()->pose().offset;  // and the dish, carried to the middle, hops
    const engine::Vec2 rest = pan().front()->getPosition();
    frames(20);
    EXPECT_GT(ready->getScaleX(), 0.9f);
    EXPECT_NE(ready->getScaleX(), breath);
    EXPECT_GT(pan().front()->pose().offset.x, 100.0f);
    EXPECT_NE(pan().front()->pose().offset, carried);
    EXPECT_EQ(pan().front()->getPosition(), rest);  // for looks only
    until(fading, 7.0 - 1.0 / 60);
    EXPECT_EQ(sceneName(), "PaniPuriView_5");
    frames(2);
    EXPECT_EQ(sceneName(), "PaniPuriView_6");
}

TEST_F(PaniPuriView_5Test, MissesPutEverythingBackAndKeepTheStep) {
    // The plate and its potato.
    drag(kPlateHome, kNowhere, 0.2);
    EXPECT_FALSE(dragging());
    frames(30);
    EXPECT_TRUE(near(view->plate()->getPosition(), kPlateHome));
    EXPECT_TRUE(near(view->potatoPieces()->getPosition(), kPotatoPieces));
    EXPECT_EQ(seqNo(), 1);
    EXPECT_EQ(view->masalaCount(), 0);

    // A bowl, its content 20 above it.
    potatoIn();
    drag(kBowls[1], kNowhere, 0.2);
    frames(30);
    EXPECT_TRUE(near(view->bowl(2).back->getPosition(), kBowls[1]));
    EXPECT_TRUE(near(view->bowl(2).front->getPosition(), kBowls[1]));
    EXPECT_TRUE(near(view->bowl(2).masala->getPosition(), kBowls[1] + Vec2(0, 20)));
    EXPECT_EQ(seqNo(), 2);
    EXPECT_EQ(view->masalaCount(), 1);

    // The spoon.
    for (int k = 1; k <= PaniPuriView_5::kBowls; ++k) {
        bowlIn(k);
    }
    waitForSpoon();
    expectAMissedStirToGoHome(view->spoon(), kPlateHome, kNowhere, false);
    frames(600);
    EXPECT_EQ(sceneName(), "PaniPuriView_5");
    EXPECT_EQ(seqNo(), PaniPuriView_5::kStirStep);
}

TEST_F(PaniPuriView_5Test, OnlyThisStepsThingsAreTakenAndTheHigherBowlWins) {
    // The bowls wait for the potato; the plate does not come back after it.
    drag(kBowls[0], kPan, 0.2);
    EXPECT_EQ(seqNo(), 1);
    EXPECT_TRUE(near(view->bowl(1).back->getPosition(), kBowls[0]));
    potatoIn();
    frames(kAtPour);
    down(kPouringPoint);
    EXPECT_FALSE(dragging());
    up(kPouringPoint);

    // Where bowls 1 and 2 overlap bowl 2 is taken; where 3 and 4 do, bowl 4.
    const struct {
        Vec2 p;
        int bowl;
    } overlaps[] = {{{940, 275}, 2}, {{800, 250}, 4}};
    for (const auto& o : overlaps) {
        down(o.p);
        EXPECT_EQ(view->selectedBowl(), o.bowl);
        move(kNowhere);
        up(kNowhere);
        frames(30);
    }
    EXPECT_EQ(seqNo(), 2);
}

TEST_F(PaniPuriView_5Test, ABowlPouringItsContentIsNotTakenAgain) {
    potatoIn();
    bowlIn(1);
    ASSERT_EQ(seqNo(), 3);
    // Over the pan, tipped: the next step is open, but not to this bowl.
    frames(kTipped);
    drag(kPouringPoint, kPan, 0.2);
    EXPECT_EQ(seqNo(), 3);
    EXPECT_EQ(view->masalaCount(), 2);
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 2);
    // Another bowl is taken at once.
    bowlIn(2);
    EXPECT_EQ(seqNo(), 4);
    bowlIn(3);
    bowlIn(4);
    EXPECT_EQ(seqNo(), PaniPuriView_5::kStirStep);
    EXPECT_TRUE(view->isPoured(1) && view->isPoured(4));
}

TEST_F(PaniPuriView_5Test, TheSpoonIsTakenWhileItSlidesInButStirsOnlyOnce) {
    allIn();
    frames(210 + 10);  // halfway in
    ASSERT_GT(view->spoon()->numberOfRunningActions(), 0);
    down(view->spoon()->getPosition());
    EXPECT_TRUE(dragging());
    move(kPan);
    up(kPan);
    EXPECT_TRUE(view->isScheduled("moveNext"));
    // Taken again while it stirs: nothing.
    frames(20);
    const int pickUps = traced("sound", "tool_pick_up.mp3");
    down(view->spoon()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->spoon()->getPosition());
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), pickUps);
    frames(150);
    EXPECT_TRUE(engine.scenes().isFading());
}

}  // namespace
