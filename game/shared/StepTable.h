// A cooking view's steps as data: one row per step (or several rows for a
// step that offers several props), each saying what the touch must hit, what
// follows the finger, where it must land, how it goes home on a miss and
// which of the view's functions runs on success. ViewFrame runs the table:
// the view writes no touch handler of its own.
//
//     steps.at(2, m_potato).raise(2).onto(*m_firstPlate).home(slideTo(at(kPotatoStart), 0.5))
//         .then([this](Vec2) { potatoToPlate(); });
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

#include <deque>
#include <functional>
#include <vector>

namespace engine {
class Node;
}

class StepTable {
public:
    using Point = std::function<void(engine::Vec2)>;
    using Test = std::function<bool(engine::Vec2)>;
    using WayHome = std::function<engine::ActionPtr()>;

    /// What ends a step's touch with success.
    enum class Target {
        Tap,         // the touch beginning on the prop (nothing is carried)
        Box,         // the carried prop let go inside a node's box
        Area,        // ... inside an area of the view
        BoxOnMove,   // the finger reaching a node's box while carrying
        AreaOnMove,  // ... an area of the view
        Anywhere,    // the carried prop let go anywhere
        None,        // no target: the row's hooks end the drag; let go, it misses
    };

    struct Row {
        int step = 0;
        engine::Node* prop = nullptr;             // the touch must begin in its box; nullptr: anywhere (taps)
        std::function<engine::Node*()> lateProp;  // a prop created after the table, looked up at the touch
        Target target = Target::Tap;
        const engine::Node* targetNode = nullptr;
        engine::Rect targetArea;
        std::function<engine::Node*()> follower;  // what follows the finger; empty: the prop
        int z = 4;                                // the follower's z on pick-up (< 0: left as it is)
        bool sound = true;                        // "tool_pick_up.mp3" on pick-up
        bool whileMoving = false;                 // may be taken while it still runs an action
        WayHome wayHome;                          // a miss; empty: back where it was taken
        Test condition;                           // a further condition of the pick-up or tap
        Point afterTake, afterMove, afterMiss;    // after the pick-up, the follow, the way home
        Point onSuccess;                          // the step's own choreography

        // The builder, so a view's table reads as one line per step.
        Row& tap() { return aim(Target::Tap); }
        Row& onto(const engine::Node& node) { return aim(Target::Box, &node); }
        Row& into(const engine::Rect& area) { return aim(Target::Area, nullptr, area); }
        // Rare (Frying's items into the oil): success as the finger reaches a node.
        Row& reaching(const engine::Node& node) { return aim(Target::BoxOnMove, &node); }
        Row& reachingArea(const engine::Rect& area) { return aim(Target::AreaOnMove, nullptr, area); }
        Row& anywhere() { return aim(Target::Anywhere); }
        Row& noTarget() { return aim(Target::None); }
        Row& carrying(engine::Node* node) {
            follower = [node] { return node; };
            return *this;
        }
        Row& carrying(std::function<engine::Node*()> pick) {
            follower = std::move(pick);
            return *this;
        }
        Row& raise(int pickUpZ) {
            z = pickUpZ;
            return *this;
        }
        Row& keepZ() { return raise(-1); }
        Row& silent() {
            sound = false;
            return *this;
        }
        Row& evenWhileMoving() {
            whileMoving = true;
            return *this;
        }
        Row& home(WayHome way) {
            wayHome = std::move(way);
            return *this;
        }
        /// Home to a point (layer coordinates): move-to 0.3 s, ease-out 1.0.
        Row& home(engine::Vec2 at);
        Row& only(Test test) {
            condition = std::move(test);
            return *this;
        }
        Row& onTaken(Point fn) {
            afterTake = std::move(fn);
            return *this;
        }
        Row& onMoved(Point fn) {
            afterMove = std::move(fn);
            return *this;
        }
        Row& onMissed(Point fn) {
            afterMiss = std::move(fn);
            return *this;
        }
        Row& then(Point fn) {
            onSuccess = std::move(fn);
            return *this;
        }
        /// Its success does not hold the step: the next pick-up may follow at
        /// once (a step of many portions, a tool of many uses), so its hook
        /// need not end the success itself.
        bool holdsStep = true;
        Row& repeatable() {
            holdsStep = false;
            return *this;
        }
        /// Its success holds the step only when test() holds, asked as it
        /// succeeds (before its hook); otherwise the step stays open as for
        /// repeatable(): a lighter let go off the fire, a portion of several.
        std::function<bool()> closesStep;
        Row& closesStepWhen(std::function<bool()> test) {
            closesStep = std::move(test);
            return *this;
        }
        /// A step of count portions, done of them in before this one (the
        /// view's own count): each but the last leaves the step open.
        Row& portions(const int& done, int count) {
            return closesStepWhen([&done, count] { return done + 1 >= count; });
        }
        /// Let go off its target, the follower stays where it is and stays
        /// held: no way home (onMissed still runs), the next touch's moves
        /// carry it on and its end is tested again.
        Test holdWhen;
        Row& staysHeld() {
            return staysHeldWhen([](engine::Vec2) { return true; });
        }

        // --- rare options, each with one user (named): read those views
        // before reaching for one ---------------------------------------------
        /// staysHeld only while test(p) holds at the release (Frying's spoon).
        Row& staysHeldWhen(Test test) {
            holdWhen = std::move(test);
            return *this;
        }
        /// Let go off its target, the follower takes its way home but stays
        /// held: the next touch's moves take it up again from where it is
        /// (SamosaView_5's stirring spoon).
        bool homeWhileHeld = false;
        Row& goesHomeStillHeld() {
            homeWhileHeld = true;
            return staysHeld();
        }
        /// When the hint hand goes: at the pick-up and the success (the
        /// usual), at the finger's first move instead (PaniPuriView_6), or
        /// not at all (DabeliView's later tools).
        enum class HintHand { HiddenAtPickUp, HiddenAtMove, Kept };
        HintHand hintHand = HintHand::HiddenAtPickUp;
        Row& hintHidesOnMove() {
            hintHand = HintHand::HiddenAtMove;
            return *this;
        }
        Row& keepHint() {
            hintHand = HintHand::Kept;
            return *this;
        }

    private:
        Row& aim(Target kind, const engine::Node* node = nullptr, const engine::Rect& area = {}) {
            target = kind;
            targetNode = node;
            targetArea = area;
            return *this;
        }
    };

    /// A new row for step: its prop is what the touch must hit.
    Row& at(int step, engine::Node* prop);
    /// Rare (DabeliView's later tools): a new row whose prop is created after
    /// the table: it is looked up at each touch (none yet: the row takes
    /// nothing).
    Row& atLater(int step, std::function<engine::Node*()> prop);
    /// The rows of step, in the order they were added.
    std::vector<Row*> rowsOf(int step);

    /// Rare (Chopping's board under its overlay): a touch that begins while
    /// test holds is ignored, the more-apps button included.
    void ignoreTouchesWhen(Test test) { m_ignore = std::move(test); }
    const Test& touchFilter() const { return m_ignore; }
    /// Replaces the usual debug line of a touch end (views with their own).
    void logTouchWith(Point fn) { m_log = std::move(fn); }
    const Point& touchLog() const { return m_log; }

    /// Move-to seconds to at (layer coordinates), no easing.
    static WayHome slideTo(engine::Vec2 at, float seconds);
    /// Move-to 0.3 s to at, ease-out 1.0: the usual way home.
    static WayHome easeTo(engine::Vec2 at);

private:
    // A deque: a row added later (a view's own rows after the stations')
    // never moves the rows the frame holds a pointer to, nor a Row& a
    // builder chain still writes.
    std::deque<Row> m_rows;
    Point m_log;
    Test m_ignore;
};
