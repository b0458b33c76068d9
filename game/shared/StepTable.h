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

    /// What ends a step's touch with success, named after its builder.
    enum class Target {
        Tap,           // the touch beginning on the prop (nothing is carried)
        Onto,          // the carried prop let go inside a node's box
        Into,          // ... inside an area of the view
        Reaching,      // the finger reaching a node's box while carrying
        ReachingArea,  // ... an area of the view
        Anywhere,      // the carried prop let go anywhere
        NoTarget,      // the row's hooks end the drag; let go, it misses
    };
    /// When the hint hand goes, named after its builder.
    enum class HintHand {
        HidesAtPickUp,  // at the pick-up and the success (the usual)
        HidesOnMove,    // at the finger's first move instead (hintHidesOnMove)
        Kept,           // not at all (keepHint)
    };

    /// One row: built by its methods, so a view's table reads as one line per
    /// step; each field bears the name of the method that sets it, and the
    /// step runner reads them.
    class Row {
    public:
        // --- the target ----------------------------------------------------
        Row& tap() { return aim(Target::Tap); }
        Row& onto(const engine::Node& node) { return aim(Target::Onto, &node); }
        Row& into(const engine::Rect& area) { return aim(Target::Into, nullptr, area); }
        Row& anywhere() { return aim(Target::Anywhere); }
        /// No target: the row's hooks end the drag; let go, it misses.
        Row& noTarget() { return aim(Target::NoTarget); }

        // --- the pick-up ---------------------------------------------------
        /// What follows the finger (empty: the prop itself), or a function
        /// when it changes, such as the next portion.
        Row& carrying(engine::Node* node) {
            return set(&Row::m_carrying, [node] { return node; });
        }
        Row& carrying(std::function<engine::Node*()> pick) { return set(&Row::m_carrying, std::move(pick)); }
        /// The follower's z on pick-up (4 unless told).
        Row& raise(int pickUpZ) { return set(&Row::m_raise, pickUpZ); }
        Row& keepZ() { return raise(-1); }
        /// No "tool_pick_up.mp3" on pick-up.
        Row& silent() { return set(&Row::m_silent, true); }
        /// May be taken while it still runs an action.
        Row& evenWhileMoving() { return set(&Row::m_evenWhileMoving, true); }
        /// A further condition of the pick-up or tap.
        Row& only(Test test) { return set(&Row::m_only, std::move(test)); }

        // --- the miss ------------------------------------------------------
        /// The way home on a miss (none: back where it was taken).
        Row& home(WayHome way) { return set(&Row::m_home, std::move(way)); }
        /// Home to a point (layer coordinates): move-to 0.3 s, ease-out 1.0.
        Row& home(engine::Vec2 at);
        /// Let go off its target, the follower stays where it is and stays
        /// held: no way home (onMissed still runs), the next touch's moves
        /// carry it on and its end is tested again.
        Row& staysHeld() {
            return staysHeldWhen([](engine::Vec2) { return true; });
        }

        // --- the hooks -----------------------------------------------------
        /// After the pick-up, the follow, the way home.
        Row& onTaken(Point fn) { return set(&Row::m_onTaken, std::move(fn)); }
        Row& onMoved(Point fn) { return set(&Row::m_onMoved, std::move(fn)); }
        Row& onMissed(Point fn) { return set(&Row::m_onMissed, std::move(fn)); }
        /// The step's own choreography, on success.
        Row& then(Point fn) { return set(&Row::m_then, std::move(fn)); }

        // --- how the success holds the step ----------------------------------
        // A success holds its step (no pick-up until the step changes) unless
        // the row says otherwise; its hook never ends it.
        /// Its success does not hold the step: the next pick-up may follow at
        /// once (a step of many portions, a tool of many uses).
        Row& repeatable() { return set(&Row::m_repeatable, true); }
        /// Its success holds the step only when test() holds, asked as it
        /// succeeds (before its hook): a lighter let go off the fire.
        Row& closesStepWhen(std::function<bool()> test) {
            return set(&Row::m_closesStepWhen, std::move(test));
        }
        /// A step of count portions, done of them in before this one (the
        /// view's own count): each but the last leaves the step open.
        Row& portions(const int& done, int count) {
            return closesStepWhen([&done, count] { return done + 1 >= count; });
        }

        // --- rare options, each with one user (named): read that user
        // before reaching for one ---------------------------------------------
        /// Success as the finger reaches a node, or an area, while carrying
        /// (Frying's items into the oil; DabeliView's tools, by area).
        Row& reaching(const engine::Node& node) { return aim(Target::Reaching, &node); }
        Row& reachingArea(const engine::Rect& area) { return aim(Target::ReachingArea, nullptr, area); }
        /// staysHeld only while test(p) holds at the release (Frying's spoon).
        Row& staysHeldWhen(Test test) { return set(&Row::m_staysHeldWhen, std::move(test)); }
        /// Let go off its target, the follower takes its way home but stays
        /// held: the next touch's moves take it up again from where it is
        /// (SamosaView_5's stirring spoon).
        Row& goesHomeStillHeld() { return set(&Row::m_goesHomeStillHeld, true).staysHeld(); }
        /// The hint hand goes at the finger's first move, not at the touch
        /// (PaniPuriView_6), or stays (DabeliView's later tools).
        Row& hintHidesOnMove() { return set(&Row::m_hintHand, HintHand::HidesOnMove); }
        Row& keepHint() { return set(&Row::m_hintHand, HintHand::Kept); }

    private:
        friend class StepTable;
        friend class StepRunner;

        template <class Field, class Value>
        Row& set(Field Row::*field, Value value) {
            this->*field = std::move(value);
            return *this;
        }

        Row& aim(Target kind, const engine::Node* node = nullptr, const engine::Rect& area = {}) {
            m_target = kind;
            m_targetNode = node;
            m_targetArea = area;
            return *this;
        }
        /// What follows the finger: the carried node, or the prop.
        engine::Node* follower(engine::Node* prop) const { return m_carrying ? m_carrying() : prop; }

        int m_step = 0;
        engine::Node* m_prop = nullptr;  // the touch must begin in its box; nullptr: anywhere (taps)
        Target m_target = Target::Tap;
        const engine::Node* m_targetNode = nullptr;
        engine::Rect m_targetArea;
        std::function<engine::Node*()> m_carrying;
        int m_raise = 4;
        bool m_silent = false;
        bool m_evenWhileMoving = false;
        Test m_only;
        WayHome m_home;
        Test m_staysHeldWhen;
        bool m_goesHomeStillHeld = false;
        Point m_onTaken, m_onMoved, m_onMissed, m_then;
        bool m_repeatable = false;
        std::function<bool()> m_closesStepWhen;
        HintHand m_hintHand = HintHand::HidesAtPickUp;
    };

    /// A new row for step: its prop is what the touch must hit.
    Row& at(int step, engine::Node* prop);
    /// The rows of step, in the order they were added.
    std::vector<Row*> rowsOf(int step);
    /// The prop of the first row of step (nullptr when it has none).
    engine::Node* propOf(int step);
    /// What follows the finger at step: the first row's follower or prop.
    engine::Node* followerOf(int step);

    /// Rare (Chopping's board under its overlay): a touch that begins while
    /// test holds is ignored, the more-apps button included.
    void ignoreTouchesWhen(Test test) { m_ignore = std::move(test); }
    const Test& touchFilter() const { return m_ignore; }
    /// Replaces the usual debug line of a touch end (views with their own).
    void logTouchWith(Point fn) { m_log = std::move(fn); }
    const Point& touchLog() const { return m_log; }
    /// ... with a numbered one, "NAME[n]=Vec2(POSX*%2.0f,POSY*%2.0f);", n
    /// from 1.
    void logTouchesNumbered(const char* name);
    /// The number the next numbered line takes.
    int nextTouchNumber() const { return m_touchNumber; }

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
    int m_touchNumber = 1;
    Test m_ignore;
};
