// Plays a view's step table: the current step's rows at each touch, the
// step counter, the drag and the success under way, and the motions of the
// rows' props as they are taken, carried, dropped, sent home and waited
// for. ViewFrame holds one and forwards the touches it does not answer
// itself (the more-apps button, the debug line).
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "shared/StepTable.h"

#include <vector>

class ViewFrame;
namespace engine {
class Node;
}

class StepRunner {
public:
    explicit StepRunner(ViewFrame& frame) : m_frame(frame) {}
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;

    /// The view is built: step 1, nothing held.
    void reset() {
        m_seqNo = 1;
        m_isDragging = false;
    }

    /// The touch's beginning: the current step's rows in order; a tap row
    /// whose prop is hit succeeds at once, a drag row takes its follower
    /// (the pick-up sound, the hint hand hidden, the follower raised).
    void began(engine::Vec2 p);
    /// The follower follows the finger; an on-move row succeeds when the
    /// finger reaches its target.
    void moved(engine::Vec2 p);
    /// The touch's end: success on the target or the way home.
    void ended(engine::Vec2 p);
    /// The idle bob of the props the waiting step wants.
    void bobWaitingProps();

    int seqNo() const { return m_seqNo; }
    /// The next step: a success under way ends. Returns the new step.
    int advance() {
        m_successPending = false;
        return ++m_seqNo;
    }
    void jumpToStep(int step) {
        m_seqNo = step;
        m_successPending = false;
    }
    bool isDragging() const { return m_isDragging; }
    engine::Node* dragged() const { return m_isDragging ? m_dragged : nullptr; }
    void beginDrag(engine::Node* node) {
        m_dragged = node;
        m_isDragging = true;
    }
    void endDrag();
    void beginSuccess() { m_successPending = true; }

private:
    bool accepts(const StepTable::Row& row, engine::Vec2 p, const engine::Node* prop,
                 const engine::Node* follower) const;
    /// A drag row's follower: picked up, with the step's success ahead.
    void succeed(engine::Vec2 p);
    /// The pick-up: the sound, the hint hand hidden (when asked), the prop
    /// dragged and raised to z (z < 0: leaves it).
    void take(engine::Node* prop, int z, bool sound, bool hideHint);
    /// The dragged prop follows the finger.
    void follow(engine::Vec2 p);
    /// Ends a drag with no success: the prop runs wayHome.
    void release(engine::ActionPtr wayHome);
    /// The carried prop's target swells while it is carried; quiet ends it.
    void beckon(const StepTable::Row& row);
    void quietTarget();

    ViewFrame& m_frame;
    StepTable::Row* m_row = nullptr;              // the row whose follower is being carried
    std::vector<const engine::Node*> m_beckoned;  // the target's pictures, swelling while it is carried
    const engine::Node* m_beckonedIn = nullptr;   // their parent
    engine::Vec2 m_takenAt;                       // where it was taken: the default way home
    int m_seqNo = 1;
    bool m_isDragging = false;
    engine::Node* m_dragged = nullptr;
    bool m_successPending = false;
};
