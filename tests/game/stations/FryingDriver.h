// Drives a frying view as a player would and checks what every frying dish
// shares: the oil, the lighter, the items into the oil and out of it with
// the spoon, the misses and the props that cannot be taken. Each dish's
// view test describes its dish in a Dish and runs these checks, next to
// the checks of its own props (the checks every frying view shares run
// from FryingViews.test.cpp).
// Sections: the Dish; each step from its first moment to the next; the
// play-through in phases; the checks every frying dish shares.
#pragma once

#include "shared/stations/Frying.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace frying_driver {

using engine::Vec2;
using testing_support::near;
using testing_support::picture;

/// A frying dish as its test sees it (the factors are 1 on the headless
/// screen); seconds are game time.
struct Dish {
    // The oil.
    Vec2 bottleHome;
    double bottleIn = 0;  // from the start until the bottle is home
    Vec2 overPan;         // where the bottle is let go to pour
    double oilDrag = 0.5;
    bool bottleSlidesHome = true;  // a miss: a plain 0.5 s move (else ease-out 0.3 s)
    double streamAfter = 0;        // from the pour until the stream shows
    double lighterStep = 0;        // from the pour until the lighting step
    double lighterIn = 0;          // from the pour until the lighter is home
    bool bottleGoneFirst = false;  // the bottle has left before the lighting step
    bool hintsTheLighter = false;
    // The lighter.
    Vec2 lighterHome, lights;  // at `lights` the flame tip meets the fire
    const char* lightSound = nullptr;
    double itemsIn = 0;  // from the lighting until the items are home
    bool hintsTheItems = false;
    // The items.
    std::vector<Vec2> homes;
    Vec2 waiting;  // from their homes, until the stove is lit
    float itemScale = 1;
    int takenZ = -1;  // < 0: kept
    bool itemSound = true;
    bool takenWhileMoving = false;
    Vec2 intoOil;                // where the finger puts an item into the oil
    bool inOnMove = false;       // it goes in as the finger gets there (else when let go there)
    std::vector<Vec2> panRests;  // where the n-th item in comes to rest
    std::vector<Vec2> scoops;    // a point of each rest the spoon's bowl reaches alone
    const char* raw = nullptr;   // the picture before browning
    std::vector<std::string> browning;
    std::vector<double> browningSeconds;  // per picture, of the n-th item in
    double lastTouchOff = 1.2;            // input off after the last item goes in
    // The spoon.
    Vec2 spoonHome;
    Vec2 serve;  // the finger where the spoon's bowl meets the serving area
    Vec2 servedShift;
    bool spoonAlwaysHeld = false;
    // The hand-over.
    double handOver = 0;
    const char* nextView = nullptr;
};

constexpr Vec2 kSpoonBowl{110, 0};  // the finger, from the spoon's bowl

/// The dish of a frying view: each view's test defines it (an explicit
/// specialisation beside its own checks), and the shared suite,
/// FryingViews.test.cpp, plays every frying view through the checks below.
template <class View>
const Dish& dishOf();

template <class View>
class Driver {
public:
    Driver(testing_support::GameFixture& fixture, const Dish& dish) : fix(fixture), d(dish) {}

    void show() {
        fix.show(View::createScene());
        view = fix.layer<View>();
    }

    const Frying& frying() const { return view->frying(); }
    engine::Sprite* item(int number) const { return frying().item(number); }
    int items() const { return static_cast<int>(d.homes.size()); }
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    bool inputOn() const { return fix.engine.input().isEnabled(); }
    bool handParked() const {
        return view->frame.hintLayer->hand()->getPosition() == view->frame.hintLayer->parked();
    }
    double now() const { return fix.now(); }
    void until(double from, double s) { fix.until(from, s); }

    // --- each step from its first moment to the next one, props in place ---
    void pourOil() {
        until(0, d.bottleIn);
        fix.drag(d.bottleHome, d.overPan, d.oilDrag);
        until(now(), d.lighterIn);
        ASSERT_EQ(seqNo(), 2);
    }
    void light() {
        fix.down(d.lighterHome);
        fix.move(d.lights);
        fix.up(d.lights);
        until(now(), d.itemsIn);
        ASSERT_EQ(seqNo(), 3);
    }
    /// Puts item `number` into the oil; returns the moment it went in.
    double putIn(int number) {
        fix.down(d.homes[number - 1]);
        fix.move(d.intoOil);
        const double moved = now();
        fix.up(d.intoOil);
        return d.inOnMove ? moved : now();
    }
    /// Puts it in and waits until input is back.
    void fry(int number) {
        const bool last = frying().inOil() == items() - 1;
        const double in = putIn(number);
        until(in, (last ? d.lastTouchOff : 1.2) + 0.05);
        m_order.push_back(number);
    }
    void fryAll() {
        pourOil();
        light();
        for (int i = 1; i <= items(); ++i) {
            fry(i);
        }
        until(now(), 1.1);  // step 4, the spoon home
        ASSERT_EQ(seqNo(), 4);
    }
    /// Scoops item `number` from the oil and lays it down.
    void serve(int number) {
        fix.down(d.spoonHome);
        fix.move(scoopOf(number) + kSpoonBowl);
        ASSERT_TRUE(frying().isCarrying());
        ASSERT_EQ(frying().picked(), number);
        fix.move(d.serve);
        fix.up(d.serve);
        fix.seconds(0.25);
    }
    Vec2 restOf(int number) const { return d.panRests[spotOf(number)]; }
    Vec2 scoopOf(int number) const { return d.scoops[spotOf(number)]; }
    Vec2 servedAt(int number) const { return d.homes[number - 1] + d.servedShift; }

    // --- the play-through, in phases; a dish checks its own props between ---
    void checkBuilt() {
        EXPECT_EQ(seqNo(), 1);
        EXPECT_FALSE(dragging());
        EXPECT_TRUE(inputOn());
        EXPECT_FALSE(frying().fire()->isVisible());
        EXPECT_EQ(frying().oilInPan()->getScaleX(), 0);
        EXPECT_GT(frying().bottle()->numberOfRunningActions(), 0);
        for (int i = 1; i <= items(); ++i) {
            EXPECT_TRUE(near(item(i)->getPosition(), d.homes[i - 1] + d.waiting)) << "item " << i;
            EXPECT_FLOAT_EQ(item(i)->getScaleX(), d.itemScale);
        }
        EXPECT_GT(frying().lighter()->getPositionX(), 1024);
        EXPECT_GT(frying().spoon()->getPositionX(), 1024);
    }
    /// From the start to the items on their homes, step 3.
    void checkOilAndLighting() {
        // The oil: the pan fills, the lighter comes in, then the lighting step.
        until(0, d.bottleIn);
        EXPECT_TRUE(near(frying().bottle()->getPosition(), d.bottleHome));
        fix.drag(d.bottleHome, d.overPan, d.oilDrag);
        const double poured = now();
        EXPECT_FALSE(dragging());
        until(poured, d.streamAfter + 0.05);
        EXPECT_TRUE(frying().oilStream()->isVisible());
        until(poured, 1.05);
        EXPECT_FLOAT_EQ(frying().oilInPan()->getScaleX(), 1.0f);
        until(poured, d.lighterStep - 0.05);
        EXPECT_EQ(seqNo(), 1);
        if (d.bottleGoneFirst) {
            EXPECT_GT(frying().bottle()->getPositionX(), 1024);
        }
        until(poured, d.lighterStep + 0.05);
        EXPECT_EQ(seqNo(), 2);
        EXPECT_EQ(handParked(), !d.hintsTheLighter);
        until(poured, d.lighterIn);
        EXPECT_FALSE(frying().oilStream()->isVisible());
        EXPECT_TRUE(near(frying().lighter()->getPosition(), d.lighterHome));

        // Lighting: on the move, the finger still down.
        fix.down(d.lighterHome);
        EXPECT_TRUE(dragging());
        fix.move(d.lights);
        const double lit = now();
        EXPECT_FALSE(dragging());
        if (d.lightSound) {
            EXPECT_EQ(fix.traced("loop", d.lightSound), 1);  // as long as the view: the flame stays lit
        }
        fix.up(d.lights);
        until(lit, 0.35);
        EXPECT_TRUE(near(frying().lighter()->getPosition(), {504, 175}));
        until(lit, 0.55);
        EXPECT_TRUE(frying().fire()->isVisible());
        EXPECT_GT(frying().bottle()->getPositionX(), 1024);
        until(lit, 1.15);
        EXPECT_EQ(seqNo(), 2);
        until(lit, 1.25);
        EXPECT_EQ(seqNo(), 3);
        until(lit, d.itemsIn);
        for (int i = 1; i <= items(); ++i) {
            EXPECT_TRUE(near(item(i)->getPosition(), d.homes[i - 1])) << "item " << i;
        }
        EXPECT_GT(frying().lighter()->getPositionX(), 1024);
        EXPECT_EQ(handParked(), !d.hintsTheItems);
    }
    /// All items into the oil in `order`, each to the next rest, to step 4
    /// with the spoon home; returns the moment the last went in.
    double checkIntoOil(const std::vector<int>& order) {
        double last = 0;
        for (int n = 0; n < items(); ++n) {
            const int number = order[n];
            const bool isLast = n == items() - 1;
            last = putIn(number);
            m_order.push_back(number);
            // The oil sizzles from the first item in, one loop for them all.
            EXPECT_EQ(fix.traced("loop", "sizzle_loop.mp3"), 1) << "item " << number;
            EXPECT_EQ(item(number)->getLocalZOrder(), 9);
            until(last, 1.15);
            EXPECT_EQ(frying().inOil(), n);
            until(last, 1.25);
            EXPECT_EQ(frying().inOil(), n + 1);
            EXPECT_TRUE(near(item(number)->getPosition(), d.panRests[n])) << "item " << number;
            if (!isLast) {
                EXPECT_TRUE(inputOn());
            }
        }
        until(last, 1.65);
        EXPECT_EQ(seqNo(), 3);
        until(last, 1.75);
        EXPECT_EQ(seqNo(), 4);
        EXPECT_FALSE(handParked());  // the spoon to the oil
        until(last, 2.25);
        EXPECT_TRUE(inputOn());
        EXPECT_TRUE(near(frying().spoon()->getPosition(), d.spoonHome));
        return last;
    }
    /// All served in `order`, then the hand-over.
    void checkServing(const std::vector<int>& order) {
        for (int number : order) {
            EXPECT_EQ(fix.traced("stop", "sizzle_loop.mp3"), 0);  // something is still in the oil
            serve(number);
            EXPECT_EQ(item(number)->getOpacity(), Frying::kServedOpacity);
            EXPECT_TRUE(near(item(number)->getPosition(), servedAt(number))) << "item " << number;
            EXPECT_TRUE(near(frying().spoon()->getPosition(), d.spoonHome));
            EXPECT_FALSE(dragging());
            EXPECT_EQ(frying().picked(), 0);
        }
        const double served = now() - 0.25;
        EXPECT_EQ(fix.traced("stop", "sizzle_loop.mp3"), 1);  // the pan is empty
        for (int i = 1; i <= items(); ++i) {
            EXPECT_EQ(picture(item(i)), d.browning.back()) << "item " << i;
        }
        fix.down(d.spoonHome);  // home again, but the step is over
        EXPECT_FALSE(dragging());
        fix.up(d.spoonHome);
        until(served, 0.45);
        EXPECT_EQ(seqNo(), 4);
        until(served, 0.55);
        EXPECT_EQ(seqNo(), View::kLastSeqNo);
        const std::string next = d.nextView;
        auto handedOver = [&] { return fix.engine.scenes().isFading() || fix.sceneName() == next; };
        if (d.handOver > 0) {
            EXPECT_TRUE(view->isScheduled("toNextView"));
            until(served, 0.5 + d.handOver - 0.1);
            EXPECT_FALSE(handedOver());
            until(served, 0.5 + d.handOver + 0.1);
        }
        EXPECT_TRUE(handedOver());
        EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 4);  // oil, stove, frying, serving
    }

    // --- the checks every frying dish shares -----------------------------------
    void checkAMissedBottleGoesHomeAndCannotBeTakenOnTheWay() {
        // Not while it slides in.
        fix.frames(10);
        fix.down(frying().bottle()->getPosition());
        EXPECT_FALSE(dragging());
        fix.up(frying().bottle()->getPosition());

        until(0, d.bottleIn);
        fix.drag(d.bottleHome, {600, 600}, d.oilDrag);
        const double missed = now();
        EXPECT_FALSE(dragging());
        const auto boop = fix.tracedTimes("sound", "miss_boop.mp3");  // a friendly sound on the way home
        ASSERT_EQ(boop.size(), 1u);
        EXPECT_NEAR(boop[0], missed, 1.0 / 60 + 1e-6);
        if (d.bottleSlidesHome) {
            until(missed, 0.25);  // halfway: a plain move-to of 0.5 s
            EXPECT_NEAR(frying().bottle()->getPositionX(), (600 + d.bottleHome.x) / 2.0f, 6);
        }
        fix.tap(frying().bottle()->getPosition());
        EXPECT_FALSE(dragging());
        until(missed, d.bottleSlidesHome ? 0.55 : 0.3);
        EXPECT_TRUE(near(frying().bottle()->getPosition(), d.bottleHome));
        EXPECT_EQ(seqNo(), 1);
        EXPECT_TRUE(handParked());
        fix.seconds(2);
        EXPECT_EQ(seqNo(), 1);
        EXPECT_EQ(frying().oilInPan()->getScaleX(), 0);
        fix.drag(d.bottleHome, d.overPan, d.oilDrag);  // and it can be tried again
        until(now(), d.lighterStep + 0.05);
        EXPECT_EQ(seqNo(), 2);
    }

    void checkTheLighterCannotBeTakenWhileItMoves() {
        until(0, d.bottleIn);
        fix.drag(d.bottleHome, d.overPan, d.oilDrag);
        const double poured = now();
        until(poured, d.lighterStep + 0.05);
        ASSERT_EQ(seqNo(), 2);
        // Still sliding in (the step starts before it arrives).
        ASSERT_GT(frying().lighter()->numberOfRunningActions(), 0);
        fix.down(frying().lighter()->getPosition());
        EXPECT_FALSE(dragging());
        fix.up(frying().lighter()->getPosition());
        until(poured, d.lighterIn);

        // Let go before it lit: home in 0.5 s, not taken on the way.
        fix.down(d.lighterHome);
        fix.move({700, 500});
        fix.up({700, 500});
        EXPECT_FALSE(dragging());
        EXPECT_FALSE(frying().fire()->isVisible());
        fix.down({700, 500});
        EXPECT_FALSE(dragging());
        fix.up({700, 500});
        fix.seconds(0.55);
        EXPECT_TRUE(near(frying().lighter()->getPosition(), d.lighterHome));
        EXPECT_EQ(seqNo(), 2);
    }

    void checkTheStoveLightsWhenTheFlameTipMeetsTheFire() {
        pourOil();
        // The flame tip (the probe) is 200 left of and 60 above the finger; at
        // `corner` its box touches the top right corner of the hidden fire's.
        const engine::Rect fire = frying().fire()->getBoundingBox();
        const engine::Size tip = frying().probe()->getBoundingBox().size;
        const Vec2 corner{fire.maxX() + 200 + tip.width / 2, fire.maxY() - 60 + tip.height / 2};
        fix.down(d.lighterHome);
        for (Vec2 miss : {corner + Vec2(2, 0), corner + Vec2(0, 2)}) {
            fix.move(miss);
            EXPECT_TRUE(dragging());
        }
        fix.move(corner);
        EXPECT_FALSE(dragging());
        EXPECT_GT(frying().lighter()->numberOfRunningActions(), 0);
        // The release changes nothing: the lighter leaves, the step advances.
        fix.up(corner);
        fix.seconds(1.25);
        EXPECT_EQ(seqNo(), 3);
        EXPECT_TRUE(frying().fire()->isVisible());
        EXPECT_GT(frying().lighter()->getPositionX(), 1024);
    }

    void checkOnlyTheCurrentStepsPropIsTaken() {
        // Step 1: the lighter, the items and the spoon where they wait.
        until(0, d.bottleIn);
        for (engine::Sprite* s : {frying().lighter(), item(1), frying().spoon()}) {
            const Vec2 p = s->getPosition();
            fix.down(p);
            EXPECT_FALSE(dragging());
            fix.up(p);
        }
        pourOil();
        light();
        // Step 3: the spoon, where it will lie, is not an item (where no
        // item lies over it).
        const bool clear = std::none_of(d.homes.begin(), d.homes.end(), [&](Vec2 home) {
            const engine::Size size = item(1)->getBoundingBox().size;
            return std::abs(home.x - d.spoonHome.x) <= size.width / 2 &&
                   std::abs(home.y - d.spoonHome.y) <= size.height / 2;
        });
        if (clear) {
            fix.down(d.spoonHome);
            EXPECT_FALSE(dragging());
            fix.up(d.spoonHome);
        }
        for (int i = 1; i <= items(); ++i) {
            fry(i);
        }
        until(now(), 1.1);
        ASSERT_EQ(seqNo(), 4);
        // Step 4: an item in the oil is not taken by hand.
        const Vec2 rest = restOf(items());
        fix.down(rest);
        EXPECT_FALSE(dragging());
        fix.move({600, 600});
        fix.up({600, 600});
        EXPECT_TRUE(near(item(items())->getPosition(), rest));
    }

    void checkAnItemInTheOilIsNeverPutInAgain() {
        pourOil();
        light();
        fry(1);
        fix.seconds(2.1);  // its falling and browning have ended
        ASSERT_EQ(item(1)->numberOfRunningActions(), 0);
        fix.down(restOf(1));
        EXPECT_FALSE(dragging());
        fix.move(d.intoOil);
        fix.up(d.intoOil);
        EXPECT_TRUE(inputOn());
        fix.seconds(1.3);
        EXPECT_EQ(frying().inOil(), 1);
        EXPECT_TRUE(near(item(1)->getPosition(), restOf(1)));

        // So the next step begins only with every item in the oil.
        for (int i = 2; i < items(); ++i) {
            fry(i);
        }
        fix.seconds(1);
        EXPECT_EQ(seqNo(), 3);
        fry(items());
        fix.seconds(0.5);
        EXPECT_EQ(seqNo(), 4);
    }

    /// Input rests while an item falls into the oil; it browns from 2.2 s
    /// after it went in, at its own pace, and the last picture stays.
    void checkInputRestsWhileAnItemFallsAndItBrownsLater() {
        pourOil();
        light();
        for (int i = 1; i <= items(); ++i) {
            const double in = putIn(i);
            m_order.push_back(i);
            EXPECT_EQ(fix.traced("sound", "tool_pick_up.mp3"), 2 + (d.itemSound ? i : 0));
            EXPECT_FALSE(inputOn());
            fix.tap(d.homes[i % items()]);  // lost
            EXPECT_FALSE(dragging());
            EXPECT_EQ(item(i)->getLocalZOrder(), 9);
            until(in, 1.15);
            EXPECT_FALSE(inputOn());
            EXPECT_EQ(frying().inOil(), i - 1);
            until(in, 1.25);
            EXPECT_EQ(frying().inOil(), i);
            EXPECT_EQ(inputOn(), i < items() || d.lastTouchOff <= 1.2) << "item " << i;
            EXPECT_EQ(picture(item(i)), d.raw) << "item " << i;
            if (i == items()) {
                until(in, 1.75);  // the lifting step begins before it browns
                EXPECT_EQ(seqNo(), 4);
            }
            const double per = d.browningSeconds[i - 1];
            for (std::size_t k = 0; k < d.browning.size(); ++k) {
                until(in, 2.2 + per * (static_cast<double>(k) + 0.5));
                EXPECT_EQ(picture(item(i)), d.browning[k]) << "item " << i;
            }
            fix.seconds(1);
            EXPECT_EQ(picture(item(i)), d.browning.back()) << "item " << i;
            EXPECT_TRUE(inputOn());
        }
        EXPECT_EQ(frying().inOil(), items());
        EXPECT_EQ(seqNo(), 4);
    }

    /// Items that go home when let go short of the oil (and are taken even
    /// on their way, when the finger wins over moves).
    void checkAnItemLetGoShortOfTheOilGoesHome() {
        pourOil();
        light();
        fix.down(d.homes[1]);
        EXPECT_EQ(frying().picked(), 2);
        EXPECT_EQ(item(2)->getLocalZOrder(), d.takenZ);
        fix.move({400, 650});
        EXPECT_TRUE(near(item(2)->getPosition(), {400, 650}));
        fix.up({400, 650});
        EXPECT_EQ(frying().picked(), 0);
        EXPECT_FALSE(dragging());
        fix.seconds(0.55);
        EXPECT_TRUE(near(item(2)->getPosition(), d.homes[1]));
        EXPECT_EQ(frying().inOil(), 0);
        EXPECT_EQ(seqNo(), 3);
        if (!d.takenWhileMoving) {
            return;
        }
        // Taken on its way back, it then follows the finger alone.
        fix.down(d.homes[1]);
        fix.move({400, 650});
        fix.up({400, 650});
        fix.frames(6);
        const Vec2 onTheWay = item(2)->getPosition();
        fix.down(onTheWay);
        EXPECT_EQ(frying().picked(), 2);
        fix.frames(10);
        EXPECT_TRUE(near(item(2)->getPosition(), onTheWay));
        fix.move({300, 650});
        fix.frames(10);
        EXPECT_TRUE(near(item(2)->getPosition(), {300, 650}));
    }

    /// The spoon scoops only items still in the oil; let go with one (or
    /// always, as the dish says) spoon and item stay there, still held, and
    /// the next touch's moves carry them on, wherever it began.
    void checkTheSpoonScoopsOnlyItemsInTheOilAndHoldsOneWhenLetGo() {
        fryAll();
        fix.down(d.spoonHome);
        EXPECT_TRUE(dragging());
        fix.move({600, 600});
        fix.up({600, 600});
        if (d.spoonAlwaysHeld) {
            // Let go empty: it stays, still held.
            EXPECT_TRUE(dragging());
            fix.seconds(1);
            EXPECT_TRUE(near(frying().spoon()->getPosition(), {600, 600}));
            fix.down({100, 700});
            fix.move({120, 700});
            EXPECT_TRUE(near(frying().spoon()->getPosition(), {120, 700}));
            fix.up({120, 700});
        } else {
            // Let go empty: home, and not taken on the way.
            EXPECT_FALSE(dragging());
            fix.frames(3);
            fix.down(frying().spoon()->getPosition());
            EXPECT_FALSE(dragging());
            fix.up(frying().spoon()->getPosition());
            fix.seconds(0.5);
            EXPECT_TRUE(near(frying().spoon()->getPosition(), d.spoonHome));
        }

        // A served item is not scooped again.
        serve(1);
        fix.down(d.spoonHome);
        fix.move(servedAt(1) + kSpoonBowl);
        EXPECT_FALSE(frying().isCarrying());
        EXPECT_EQ(frying().picked(), 0);
        EXPECT_TRUE(dragging());
        fix.up(servedAt(1) + kSpoonBowl);
        fix.seconds(0.55);
        if (!d.spoonAlwaysHeld) {
            EXPECT_TRUE(near(frying().spoon()->getPosition(), d.spoonHome));
        }

        // Let go while carrying: both stay; the next move brings both along.
        fix.down(d.spoonHome);
        fix.move(scoopOf(3) + kSpoonBowl);
        ASSERT_TRUE(frying().isCarrying());
        ASSERT_EQ(frying().picked(), 3);
        fix.move({500, 600});
        fix.up({500, 600});
        fix.seconds(1);
        EXPECT_TRUE(dragging());
        EXPECT_TRUE(near(frying().spoon()->getPosition(), {500, 600}));
        EXPECT_TRUE(near(item(3)->getPosition(), Vec2(500, 600) - kSpoonBowl));
        fix.down({100, 700});
        fix.move({120, 700});
        EXPECT_TRUE(near(frying().spoon()->getPosition(), {120, 700}));
        EXPECT_TRUE(near(item(3)->getPosition(), Vec2(120, 700) - kSpoonBowl));
        fix.move(d.serve);
        fix.up(d.serve);
        EXPECT_EQ(item(3)->getOpacity(), Frying::kServedOpacity);
        EXPECT_FALSE(frying().isCarrying());
        EXPECT_EQ(frying().picked(), 0);
        EXPECT_EQ(seqNo(), 4);  // more still in the oil
    }

    testing_support::GameFixture& fix;
    const Dish& d;
    View* view = nullptr;

private:
    int spotOf(int number) const {
        for (std::size_t n = 0; n < m_order.size(); ++n) {
            if (m_order[n] == number) {
                return static_cast<int>(n);
            }
        }
        return number - 1;
    }
    std::vector<int> m_order;  // the items in the order they went into the oil
};

}  // namespace frying_driver
