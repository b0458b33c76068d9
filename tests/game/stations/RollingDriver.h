// Drives and checks the rolling board through a view that holds it
// (SamosaView_2, PaniPuriView_2): the pin onto its drop area, the tap that
// rolls the dough out, the view's next tool sliding in; the drop area's
// edges, the pin's way home, and the props that may not be taken. Each
// dish's view test runs these checks, then goes on with its own steps.
#pragma once

#include "shared/stations/Rolling.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace rolling_driver {

using engine::Vec2;
using testing_support::near;
using testing_support::picture;

// Fixed points of the board (factors are 1 on the headless screen).
constexpr Vec2 kPinHome{166, 392};
constexpr Vec2 kOnBoard{555, 319};  // inside the pin's drop area
constexpr Vec2 kPinInUse{518, 397};
constexpr Vec2 kPinGone{507, -100};
constexpr Vec2 kDough{499, 394};

template <class View>
class RollingDriver {
public:
    /// nextTool: the view's prop that slides in once the dough is rolled, to
    /// nextToolHome.
    RollingDriver(testing_support::GameFixture& fixture, std::function<engine::Sprite*(View&)> nextTool,
                  Vec2 nextToolHome)
        : fix(fixture), m_nextTool(std::move(nextTool)), m_nextToolHome(nextToolHome) {}

    /// A fresh view.
    void open() {
        fix.show(View::createScene());
        view = fix.template layer<View>();
        ASSERT_NE(view, nullptr);
    }

    // --- driving ---------------------------------------------------------------

    void placePin() {
        fix.drag(kPinHome, kOnBoard, 0.3);
        fix.until(fix.now(), 0.35);
        ASSERT_EQ(seqNo(), 2);
    }
    /// The tap, then the wait until the next tool is at its home.
    void rollOut() {
        fix.tap(kPinInUse);
        fix.until(fix.now(), 11.1);
        ASSERT_EQ(seqNo(), 3);
    }

    // --- checks ------------------------------------------------------------------

    /// From the built view to step 3 with the next tool at its home, in
    /// detail: the pin onto the board, the tap, five strokes while the dough
    /// spreads over five pictures, the pin leaving, the next tool coming in.
    void rollsTheDough() {
        EXPECT_EQ(seqNo(), 1);
        EXPECT_EQ(picture(view->rolling().dough()), "SamosaView_2_rollDough_1.png");
        EXPECT_TRUE(view->rolling().pin()->isVisible());
        EXPECT_FALSE(view->rolling().pinInUse()->isVisible());
        EXPECT_GT(nextTool()->getPositionX(), 1024);
        fix.until(0, 0.25);
        EXPECT_TRUE(handParked());
        fix.until(0, 0.35);
        EXPECT_FALSE(handParked());  // pin to dough

        // The pin onto the board: the rolling pin in use takes its place.
        fix.drag(kPinHome, kOnBoard, 0.3);
        const double placed = fix.now();
        EXPECT_FALSE(dragging());
        EXPECT_FALSE(view->rolling().pin()->isVisible());
        EXPECT_TRUE(view->rolling().pinInUse()->isVisible());
        fix.until(placed, 0.25);
        EXPECT_EQ(seqNo(), 1);
        fix.until(placed, 0.35);
        EXPECT_EQ(seqNo(), 2);
        EXPECT_FALSE(handParked());  // up and down over the pin

        // A tap rolls: five strokes up and down while the dough spreads, then
        // the pin leaves at the bottom and the next tool comes in.
        fix.down(kPinInUse);
        const double tapped = fix.now();
        EXPECT_TRUE(handParked());
        EXPECT_FALSE(dragging());
        fix.move({700, 600});  // later moves do nothing
        fix.up({700, 600});
        EXPECT_GT(view->rolling().pinInUse()->numberOfRunningActions(), 0);
        EXPECT_FALSE(near(view->rolling().pinInUse()->getPosition(), {700, 600}));
        fix.tap(kPinInUse);  // a second tap while it rolls changes nothing
        fix.until(tapped, 5.0);
        EXPECT_EQ(picture(view->rolling().dough()), "SamosaView_2_rollDough_3.png");
        fix.until(tapped, 10.05);
        EXPECT_EQ(picture(view->rolling().dough()), "SamosaView_2_rollDough_5.png");
        // A roll with every stroke, up and down.
        const auto rolls = fix.tracedTimes("sound", "rolling_pin.mp3");
        ASSERT_EQ(rolls.size(), 10u);
        for (std::size_t i = 0; i < rolls.size(); ++i) {
            EXPECT_NEAR(rolls[i] - rolls[0], static_cast<double>(i), 0.02) << "stroke " << i;
        }
        EXPECT_LE(rolls[0] - tapped, 1.0 / 60 + 1e-6);
        EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 0);
        fix.until(tapped, 10.15);
        EXPECT_EQ(fix.traced("sound", "success_playful_13.mp3"), 1);  // at 10.1 s
        fix.until(tapped, 10.55);
        EXPECT_EQ(seqNo(), 2);
        fix.until(tapped, 10.65);
        EXPECT_EQ(seqNo(), 3);
        fix.until(tapped, 10.85);
        EXPECT_LT(view->rolling().pinInUse()->getPositionY(), 0);
        fix.until(tapped, 11.15);
        EXPECT_TRUE(near(view->rolling().pinInUse()->getPosition(), kPinGone));
        EXPECT_TRUE(near(nextTool()->getPosition(), m_nextToolHome));
        EXPECT_FALSE(handParked());                             // next tool to dough
        EXPECT_EQ(fix.traced("sound", "tool_pick_up.mp3"), 1);  // the tap is silent
    }

    /// The pin's drop area is a fixed 350 x 200 rectangle from (380, 219), not
    /// the dough's box; a missed pin goes home in a straight line in 0.5 s
    /// and is not taken on its way.
    void pinOnlyInsideItsDropArea() {
        const struct {
            Vec2 at;
            bool hit;
        } drops[] = {
            {{720, 300}, true},   // right of the dough, inside the area
            {{381, 220}, true},   // just inside its lower-left corner
            {{500, 430}, false},  // on the dough, above the area
            {{378, 300}, false},  // just outside each side
            {{732, 300}, false}, {{500, 217}, false}, {{500, 421}, false},
        };
        for (const auto& d : drops) {
            open();
            fix.until(fix.now(), 0.35);
            fix.drag(kPinHome, d.at, 0.3);
            const double dropped = fix.now();
            EXPECT_FALSE(dragging());
            EXPECT_EQ(view->rolling().pinInUse()->isVisible(), d.hit) << d.at.x << ", " << d.at.y;
            if (d.hit) {
                fix.until(dropped, 0.35);
                EXPECT_EQ(seqNo(), 2);
                continue;
            }
            fix.until(dropped, 0.25);
            const Vec2 halfway = (d.at + kPinHome) * 0.5f;
            EXPECT_NEAR(view->rolling().pin()->getPositionX(), halfway.x, 6);
            EXPECT_NEAR(view->rolling().pin()->getPositionY(), halfway.y, 6);
            EXPECT_GT(view->rolling().pin()->numberOfRunningActions(), 0);
            fix.down(view->rolling().pin()->getPosition());  // on its way: not taken
            EXPECT_FALSE(dragging());
            fix.up(view->rolling().pin()->getPosition());
            fix.until(dropped, 0.55);
            EXPECT_TRUE(near(view->rolling().pin()->getPosition(), kPinHome));
            EXPECT_TRUE(view->rolling().pin()->isVisible());
            fix.until(dropped, 1.0);
            EXPECT_EQ(seqNo(), 1);
        }
    }

    /// Props of other steps and moving props are not taken: the pin in use
    /// before its step, the dough while it rolls, the hidden pin, and the
    /// next tool while it slides in. Ends at step 3 with the tool at home.
    void otherStepsAndMovingPropsAreNotTaken() {
        fix.until(0, 0.35);
        fix.tap(kPinInUse);  // still hidden, and not its step
        fix.tap(kDough);
        EXPECT_EQ(view->rolling().pinInUse()->numberOfRunningActions(), 0);
        EXPECT_EQ(picture(view->rolling().dough()), "SamosaView_2_rollDough_1.png");
        fix.drag(kPinHome, kOnBoard, 0.3);
        fix.tap(kPinInUse);  // before the step has advanced
        EXPECT_EQ(view->rolling().pinInUse()->numberOfRunningActions(), 0);
        fix.until(fix.now(), 0.35);
        ASSERT_EQ(seqNo(), 2);
        fix.down(kPinHome);  // the pin is hidden now
        EXPECT_FALSE(dragging());
        fix.up(kPinHome);

        fix.tap(kPinInUse);
        const double tapped = fix.now() - 1.0 / 60;
        fix.tap(kDough);  // rolling: the dough is no prop of this step
        EXPECT_EQ(seqNo(), 2);
        // Step 3 begins while the next tool still slides in.
        fix.until(tapped, 10.7);
        ASSERT_EQ(seqNo(), 3);
        ASSERT_GT(nextTool()->numberOfRunningActions(), 0);
        fix.down(nextTool()->getPosition());
        EXPECT_FALSE(dragging());
        fix.up(nextTool()->getPosition());
        fix.until(tapped, 11.15);
        EXPECT_TRUE(near(nextTool()->getPosition(), m_nextToolHome));
    }

    testing_support::GameFixture& fix;
    View* view = nullptr;

private:
    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    engine::Sprite* nextTool() const { return m_nextTool(*view); }
    bool handParked() const {
        return view->frame.hintLayer->hand()->getPosition() == view->frame.hintLayer->parked();
    }

    std::function<engine::Sprite*(View&)> m_nextTool;
    Vec2 m_nextToolHome;
};

}  // namespace rolling_driver
