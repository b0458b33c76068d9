// Bhel puri mixing view: rice, six toppings in any order, salt, stirring,
// then the long fade to eating; overlapping bowls, misses, the rest after
// each topping and the props that must not be used twice.
#include "recipes/bhelpuri/BhelPuriView_3.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using testing_support::GameFixture;

namespace {

using testing_support::picture;

constexpr Vec2 kBigBowlHome{771, 270};
constexpr Vec2 kPan{245, 254};
constexpr Vec2 kSaltHome{771, 270};
constexpr Vec2 kSpoonHome{600, 293};
constexpr Vec2 kPourPoint{260, 491};
constexpr Vec2 kBeside{600, 650};
// A point of each topping bowl that no other bowl covers.
constexpr Vec2 kBowlOnly[] = {{951, 200}, {929, 360}, {794, 340}, {817, 160}, {670, 173}, {513, 171}};
constexpr Vec2 kToppingHomes[] = {{951, 220}, {929, 330}, {794, 309}, {817, 192}, {670, 173}, {513, 171}};

struct BhelPuriView3Test : ::testing::Test, GameFixture {
    BhelPuriView_3* view = nullptr;
    void SetUp() override {
        show(BhelPuriView_3::createScene());
        view = layer<BhelPuriView_3>();
        ASSERT_NE(view, nullptr);
    }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    void pourRice() {
        seconds(0.8);
        drag(kBigBowlHome, kPan, 0.3);
        seconds(1.8);  // the topping bowls are in
    }
    void pourTopping(int i) {
        drag(kBowlOnly[i - 1], kPan, 0.3);
        seconds(2.1);  // input is back
    }
    void pourAllToppings() {
        for (int i = 1; i <= 6; ++i) {
            pourTopping(i);
        }
        seconds(2.5);  // the salt shaker is in
    }
};

TEST_F(BhelPuriView3Test, RiceSixToppingsSaltAndStirringMakeTheBhelAndHandOver) {
    pourRice();
    ASSERT_EQ(seqNo(), 2);
    EXPECT_EQ(picture(view->panContent()), "Puffed-Rice.png");
    EXPECT_FLOAT_EQ(view->panContent()->getScaleX(), 0.9f);
    EXPECT_EQ(view->toppingBowl(6).bowl->getPosition(), kToppingHomes[5]);
    for (int i : {6, 1, 5, 2, 4, 3}) {  // any order
        ASSERT_EQ(seqNo(), 2) << i;
        pourTopping(i);
        EXPECT_FLOAT_EQ(view->toppingBowl(i).inPan->getScaleX(), 0.7f) << i;
    }
    EXPECT_EQ(view->toppingCount(), 6);
    ASSERT_EQ(seqNo(), 3);
    seconds(2.5);
    EXPECT_EQ(view->saltShaker()->getPosition(), kSaltHome);
    drag(kSaltHome, kPan, 0.3);
    EXPECT_EQ(seqNo(), 4);
    seconds(2.6);
    EXPECT_FLOAT_EQ(view->saltInPan()->getScaleX(), 1.0f);
    EXPECT_EQ(view->spoon()->getPosition(), kSpoonHome);
    drag(kSpoonHome, kPan, 0.3);
    seconds(2.0);
    EXPECT_EQ(picture(view->panContent()), "mixed-bhel.png");
    EXPECT_EQ(view->saltInPan()->getScaleX(), 0);
    EXPECT_EQ(view->toppingBowl(3).inPan->getScaleX(), 0);
    EXPECT_FALSE(engine.scenes().isFading());
    seconds(0.6);
    EXPECT_TRUE(engine.scenes().isFading());
    // While it darkens the scene still moves: "Ready!" over the dish breathes
    const engine::Sprite* ready = testing_support::childShowing(*view, "ready_pop.png");
    ASSERT_NE(ready, nullptr);
    const float breath = ready->getScaleX();
    const engine::Vec2 carried =
        view->panFront()->pose().offset;  // and the dish, carried to the middle, hops
    const engine::Vec2 rest = view->panFront()->getPosition();
    frames(20);
    EXPECT_GT(ready->getScaleX(), 0.9f);
    EXPECT_NE(ready->getScaleX(), breath);
    EXPECT_GT(view->panFront()->pose().offset.x, 100.0f);
    EXPECT_NE(view->panFront()->pose().offset, carried);
    EXPECT_EQ(view->panFront()->getPosition(), rest);  // for looks only
    seconds(6.8 - 20.0 / 60);
    EXPECT_EQ(sceneName(), "BhelPuriView_3");
    seconds(0.3);
    EXPECT_EQ(sceneName(), "BhelPuriView_4");
}

TEST_F(BhelPuriView3Test, AnyPartOfABowlTakesItAndTheHighestNumberWinsWhereTheyOverlap) {
    pourRice();
    const struct {
        Vec2 point;
        int bowl;
    } cases[] = {
        {{930, 275}, 2},  // bowls 1 and 2 overlap here
        {{805, 250}, 4},  // bowls 3 and 4
        {{951, 240}, 1},  // bowl 1's topping
        {{513, 120}, 6},  // bowl 6's lower rim
    };
    for (const auto& c : cases) {
        down(c.point);
        EXPECT_TRUE(dragging()) << c.bowl;
        EXPECT_EQ(view->selectedBowl(), c.bowl);
        EXPECT_EQ(view->toppingBowl(c.bowl).front->getLocalZOrder(), 4);
        up(kBeside);  // a miss: back home in 0.5 s
        seconds(0.5);
        EXPECT_EQ(view->toppingBowl(c.bowl).bowl->getPosition(), kToppingHomes[c.bowl - 1]);
    }
    EXPECT_EQ(view->toppingCount(), 0);
}

// A poured bowl passes the pour point again on its way out; taking it there
// would count its topping twice and leave another bowl full.
TEST_F(BhelPuriView3Test, InputRestsAfterEachToppingAndAPouredBowlIsNotTakenAgain) {
    pourRice();
    drag(kBowlOnly[0], kPan, 0.3);
    EXPECT_FALSE(engine.input().isEnabled());
    seconds(1.9);
    EXPECT_FALSE(engine.input().isEnabled());
    seconds(0.2);
    EXPECT_TRUE(engine.input().isEnabled());
    ASSERT_EQ(view->toppingBowl(1).bowl->getPosition(), kPourPoint);
    drag(kPourPoint, kPan, 0.3);
    EXPECT_EQ(view->toppingCount(), 1);
    seconds(1.0);
    down({1200, 220});  // where it rests, right of the screen
    EXPECT_FALSE(dragging());
    up({1200, 220});
}

TEST_F(BhelPuriView3Test, MissesReturnEachPropHomeAndKeepTheStep) {
    seconds(0.8);
    drag(kBigBowlHome, kBeside, 0.3);
    seconds(0.5);
    EXPECT_EQ(view->bigBowl()->getPosition(), kBigBowlHome);
    EXPECT_EQ(view->puffedRice()->getPosition(), Vec2(771, 288));
    EXPECT_EQ(seqNo(), 1);
    pourRice();
    pourAllToppings();
    drag(kSaltHome, kBeside, 0.3);
    seconds(0.3);
    EXPECT_EQ(view->saltShaker()->getPosition(), kSaltHome);
    EXPECT_EQ(seqNo(), 3);
    drag(kSaltHome, kPan, 0.3);
    seconds(2.6);
    drag(kSpoonHome, kBeside, 0.3);
    seconds(0.5);
    EXPECT_EQ(view->spoon()->getPosition(), kSpoonHome);
    EXPECT_EQ(seqNo(), 4);
}

TEST_F(BhelPuriView3Test, TheSaltIsTakenOnlyOnceInAndTheStirringSpoonNotAgain) {
    pourRice();
    for (int i = 1; i <= 6; ++i) {
        pourTopping(i);
    }
    seconds(1.6);  // 3.7 s after the sixth: the shaker is on its way
    ASSERT_GT(view->saltShaker()->numberOfRunningActions(), 0);
    down(view->saltShaker()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->saltShaker()->getPosition());
    seconds(0.9);
    drag(kSaltHome, kPan, 0.3);
    seconds(2.6);
    drag(kSpoonHome, kPan, 0.3);
    seconds(0.5);
    const Vec2 spoonAt = view->spoon()->getPosition();
    down(spoonAt);
    EXPECT_FALSE(dragging());
    up(spoonAt);
}

}  // namespace
