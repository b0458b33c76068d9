// The step table's runner.
// Index: the waiting props' bob; a touch's rows (accepts, began, moved,
// ended, succeed); the drag (take, endDrag, follow, release); the carried
// prop's target (beckon, quietTarget).
#include "shared/StepRunner.h"

#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "shared/Motion.h"
#include "shared/Sounds.h"
#include "shared/ViewFrame.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {
// Tags the way home of a prop that stays held, so the finger can stop it.
constexpr int kHeldWayHomeTag = 0x4f4d45;
}  // namespace

// The props the waiting step wants breathe gently, one bob after another,
// while nothing is carried, no success runs and they stand still.
void StepRunner::bobWaitingProps() {
    if (m_isDragging || m_successPending || !Engine::get().input().isEnabled()) {
        return;
    }
    for (StepTable::Row* row : m_frame.steps.rowsOf(m_seqNo)) {
        Node* prop = row->m_prop;
        if (!prop || prop == m_frame.background || !prop->isVisible() || prop->getOpacity() == 0 ||
            prop->hasFlourish() || prop->numberOfRunningActions() > 0) {
            continue;
        }
        motion::bob(*prop);
    }
}

// A touch at p may begin row: no drag and no success under way, its prop
// (when it has one) hit, neither the prop nor what follows the finger moving
// (unless the row allows it), and the row's condition met.
bool StepRunner::accepts(const StepTable::Row& row, Vec2 p, const Node* prop, const Node* follower) const {
    if (m_isDragging || m_successPending) {
        return false;
    }
    if (prop && !prop->getBoundingBox().containsPoint(p)) {
        return false;
    }
    auto moving = [](const Node* n) { return n && n->numberOfRunningActions() > 0; };
    if (!row.m_evenWhileMoving && (moving(prop) || moving(follower))) {
        return false;
    }
    return !row.m_only || row.m_only(p);
}

void StepRunner::began(Vec2 p) {
    for (StepTable::Row* row : m_frame.steps.rowsOf(m_seqNo)) {
        if (row->m_target == StepTable::Target::Tap) {
            if (accepts(*row, p, row->m_prop, nullptr)) {
                if (row->m_then) {
                    row->m_then(p);
                }
                return;
            }
            continue;
        }
        Node* prop = row->m_prop;
        Node* follower = row->follower(prop);
        if (!prop || !follower || !accepts(*row, p, prop, follower)) {
            continue;
        }
        m_takenAt = follower->getPosition();
        take(follower, row->m_raise, !row->m_silent, row->m_hintHand == StepTable::HintHand::HidesAtPickUp);
        m_row = row;
        beckon(*row);
        if (row->m_onTaken) {
            row->m_onTaken(p);
            if (m_isDragging && m_dragged) {
                motion::dressLift(*m_dragged);  // for the picture it shows now
            }
        }
        return;
    }
}

void StepRunner::moved(Vec2 p) {
    if (!dragged() || !m_row) {
        return;
    }
    if (m_row->m_hintHand == StepTable::HintHand::HidesOnMove) {
        m_frame.hintLayer->HideHandHint();
    }
    if (m_dragged) {
        m_dragged->stopActionByTag(kHeldWayHomeTag);  // the finger has it again
    }
    follow(p);
    if (m_row->m_onMoved) {
        m_row->m_onMoved(p);
        if (m_dragged) {
            motion::refreshLift(*m_dragged);  // its picture may have changed
        }
    }
    const bool reached =
        (m_row->m_target == StepTable::Target::Reaching && m_row->m_targetNode &&
         m_row->m_targetNode->getBoundingBox().containsPoint(p)) ||
        (m_row->m_target == StepTable::Target::ReachingArea && m_row->m_targetArea.containsPoint(p));
    if (reached) {
        succeed(p);
    }
}

void StepRunner::ended(Vec2 p) {
    if (!dragged() || !m_row) {
        return;
    }
    bool hit = false;
    switch (m_row->m_target) {
        case StepTable::Target::Onto:
            hit = m_row->m_targetNode && m_row->m_targetNode->getBoundingBox().containsPoint(p);
            break;
        case StepTable::Target::Into:
            hit = m_row->m_targetArea.containsPoint(p);
            break;
        case StepTable::Target::Anywhere:
            hit = true;
            break;
        default:
            break;
    }
    if (hit) {
        succeed(p);
        return;
    }
    if (m_row->m_staysHeldWhen && m_row->m_staysHeldWhen(p)) {
        if (m_row->m_goesHomeStillHeld && m_dragged) {
            ActionPtr home = m_row->m_home ? m_row->m_home() : StepTable::easeTo(m_takenAt)();
            home->setTag(kHeldWayHomeTag);
            m_dragged->runAction(std::move(home));
        }
        if (m_row->m_onMissed) {
            m_row->m_onMissed(p);
        }
        return;
    }
    StepTable::Row* row = m_row;
    m_row = nullptr;
    release(row->m_home ? row->m_home() : StepTable::easeTo(m_takenAt)());
    sounds::miss();
    if (row->m_onMissed) {
        row->m_onMissed(p);
    }
}

void StepRunner::succeed(Vec2 p) {
    StepTable::Row* row = m_row;
    m_row = nullptr;
    quietTarget();
    m_isDragging = false;
    if (row->m_hintHand == StepTable::HintHand::HidesAtPickUp) {
        m_frame.hintLayer->HideHandHint();
    }
    m_successPending = !row->m_repeatable && (!row->m_closesStepWhen || row->m_closesStepWhen());
    if (m_dragged) {
        motion::land(*m_dragged);
        // Where it meets what it was dropped on.
        if (row->m_targetNode) {
            m_frame.contactPuff(*m_dragged, row->m_targetNode->getBoundingBox());
        } else if (row->m_target == StepTable::Target::Into ||
                   row->m_target == StepTable::Target::ReachingArea) {
            m_frame.contactPuff(*m_dragged, row->m_targetArea);
        } else {
            m_frame.contactPuff(*m_dragged, m_dragged->getBoundingBox());
        }
    }
    if (row->m_target != StepTable::Target::Anywhere) {
        sounds::drop();
    }
    if (row->m_then) {
        row->m_then(p);
    }
}

void StepRunner::take(Node* prop, int z, bool sound, bool hideHint) {
    if (sound) {
        playSound("tool_pick_up.mp3");
    }
    if (hideHint) {
        m_frame.hintLayer->HideHandHint();
    }
    m_isDragging = true;
    m_dragged = prop;
    if (z >= 0) {
        prop->setLocalZOrder(z);
    }
    motion::popUp(*prop);
}

void StepRunner::endDrag() {
    if (m_isDragging && m_dragged) {
        motion::settle(*m_dragged);
    }
    quietTarget();
    m_isDragging = false;
}

void StepRunner::follow(Vec2 p) {
    if (m_isDragging && m_dragged) {
        m_dragged->setPosition(p);
    }
}

void StepRunner::release(ActionPtr wayHome) {
    if (!m_isDragging || !m_dragged) {
        return;
    }
    m_isDragging = false;
    m_dragged->runAction(std::move(wayHome));
    motion::wobble(*m_dragged);
    quietTarget();
}

// The target of the carried prop swells gently while it is carried; it is
// looked up among the view's props, so one that left meanwhile is skipped.
// The target of the carried prop swells and glows while it is carried, with
// the pictures it is drawn with (a pan's back, contents and front: the view's
// props that lie mostly inside its box and are no bigger than about it); they
// are looked up among their parent's children, so one that left meanwhile is
// skipped.
void StepRunner::beckon(const StepTable::Row& row) {
    quietTarget();
    const Node* target = row.m_targetNode;
    Node* parent = target ? target->getParent() : &m_frame.view();
    if (!parent || (target && target->hasFlourish())) {
        return;
    }
    // An area stands for the props drawn in it.
    const bool area = !target && (row.m_target == StepTable::Target::Into ||
                                  row.m_target == StepTable::Target::ReachingArea);
    if (!target && !area) {
        return;
    }
    const Rect t = target ? target->getBoundingBox() : row.m_targetArea;
    const float size = t.size.width * t.size.height;
    // A target that draws nothing (a bare hit area, a flame's tip) stands
    // for the props under its middle.
    const auto drawn = [](const Node* n) {
        const auto* sprite = dynamic_cast<const Sprite*>(n);
        return n->isVisible() && n->getOpacity() > 0 && sprite && sprite->getTexture() &&
               sprite->getTexture()->pixels() && sprite->getTexture()->coverage().box.w > 2;
    };
    const bool bare = target && !drawn(target);
    const Vec2 middle{(t.minX() + t.maxX()) / 2, (t.minY() + t.maxY()) / 2};
    std::vector<Node*> group;
    for (const auto& c : parent->getChildren()) {
        Node* n = c.get();
        const Rect b = n->getBoundingBox();
        const float x0 = std::max(b.minX(), t.minX()), x1 = std::min(b.maxX(), t.maxX());
        const float y0 = std::max(b.minY(), t.minY()), y1 = std::min(b.maxY(), t.maxY());
        const float own = b.size.width * b.size.height;
        const bool inside = bare ? b.containsPoint(middle)
                                 : x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) >= (area ? 0.3f : 0.6f) * own;
        const bool shows = drawn(n);  // what draws nothing is left out
        const bool small = own <= (area || bare ? 620.0f * 460.0f : 2.5f * size);
        if ((n == target && shows) || (n != m_frame.background && n != m_dragged && shows &&
                                       !n->hasFlourish() && own > 0 && small && inside)) {
            group.push_back(n);
        }
    }
    motion::beckonAll(group);
    m_beckoned.assign(group.begin(), group.end());
    m_beckonedIn = parent;
}

void StepRunner::quietTarget() {
    if (!m_beckoned.empty() && m_beckonedIn) {
        for (const auto& c : m_beckonedIn->getChildren()) {
            if (std::find(m_beckoned.begin(), m_beckoned.end(), c.get()) != m_beckoned.end()) {
                motion::settle(*c);
            }
        }
    }
    m_beckoned.clear();
    m_beckonedIn = nullptr;
}
