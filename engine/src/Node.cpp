// Node: transform, tree with deferred removal, actions, timers, listeners.
// Sections: transform; tree (children, deferred removal); actions; timers;
// input; drawing.
#include "engine/Node.h"

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Gives 0 when no engine exists, so nodes can be built and given actions without one.
std::uint64_t currentFrame() {
    Engine* e = Engine::current();
    return e ? e->frame() : 0;
}
}  // namespace

Node::Node() = default;

// The scheduler and the input dispatch know this node by its address, so its entries must go
// before the memory does. The two flags spare nodes that never registered anything the lookups,
// and an engine that is already gone is skipped.
Node::~Node() {
    if (Engine* e = Engine::current()) {
        if (m_hasTimers) {
            e->scheduler().unscheduleAll(this);
        }
        if (m_hasListeners) {
            e->input().removeAllFor(this);
        }
    }
    // Children go before this node's own bookkeeping disappears, so that none
    // of them outlives its parent pointer.
    m_children.clear();
}

// --- transform ---------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    return transformWith(m_position, m_scaleX, m_scaleY, m_rotation);
}

// Builds the matrix that scales, then rotates, then puts the anchor point on the given position.
// Rotation is in degrees, clockwise with y up: at 90 the x axis (1, 0) maps to (0, -1). It takes
// the values as parameters so that visit can pass ones altered by a flourish.
Affine Node::transformWith(Vec2 position, float scaleX, float scaleY, float rotation) const {
    float cs = 1, sn = 0;
    if (rotation != 0) {
        const float r = rotation * kDegToRad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    Affine t;
    t.a = cs * scaleX;
    t.b = -sn * scaleX;
    t.c = sn * scaleY;
    t.d = cs * scaleY;
    const float ax = m_anchor.x * m_contentSize.width;
    const float ay = m_anchor.y * m_contentSize.height;
    // The translation is what remains after the anchor has been scaled and rotated. A 100 by 40
    // node with anchor (0.5, 0.5) at (200, 100), unscaled and unrotated, gets (150, 80), so its
    // middle (50, 20) lands on (200, 100).
    t.tx = position.x - t.a * ax - t.c * ay;
    t.ty = position.y - t.b * ax - t.d * ay;
    return t;
}

// Each parent is multiplied on the left, so the node's own transform applies first and the root's
// last. The flourish pose is left out; only visit draws with it, so conversions see the node at
// rest.
Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

// A zero scale on the node or an ancestor leaves no inverse; Affine::inverse then returns a
// default transform and not an error.
Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

// The box is in the parent's space and upright, so a rotated node gets the larger rectangle around
// its corners. Children are not included.
Rect Node::getBoundingBox() const {
    return transformRect(nodeToParentTransform(), Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// --- tree ----------------------------------------------------------------------

void Node::adopt(std::unique_ptr<Node> child, int z) {
    assert(child && "addChild needs a node; check the factory's result before adding it");
    if (!child) {
        return;
    }
    assert(!child->m_parent && "a node has one parent");
    child->m_parent = this;
    child->m_z = z;
    // The child's count already covers its whole subtree, so it is added once to this node and
    // each ancestor.
    if (child->m_simulatingBelow > 0) {
        addSimulatingBelow(child->m_simulatingBelow);
    }
    // Arrival numbers break ties in sortChildren, so children of equal z stay in the order they
    // were added.
    child->m_arrival = m_nextArrival++;
    m_children.push_back(std::move(child));
    m_childrenDirty = true;
}

// Acting only on a change keeps each node counted once, however often it is switched on.
void Node::setSimulates(bool on) {
    if (on != m_simulates) {
        m_simulates = on;
        addSimulatingBelow(on ? 1 : -1);
    }
}

// m_simulatingBelow counts the simulating nodes of a subtree, its root included. One simulating
// leaf under a parent and a scene puts 1 on all three. stepSimulation skips subtrees at 0, so each
// change of the tree or of m_simulates must pass through here.
void Node::addSimulatingBelow(int delta) {
    for (Node* n = this; n; n = n->m_parent) {
        n->m_simulatingBelow += delta;
    }
}

void Node::setLocalZOrder(int z) {
    m_z = z;
    if (m_parent) {
        // The sort waits for the parent's next sortChildren, so a new z never reorders a child
        // list while it is being stepped.
        m_parent->m_childrenDirty = true;
    }
}

void Node::sortChildren() {
    if (!m_childrenDirty) {
        return;
    }
    std::stable_sort(m_children.begin(), m_children.end(), [](const auto& l, const auto& r) {
        return l->m_z != r->m_z ? l->m_z < r->m_z : l->m_arrival < r->m_arrival;
    });
    m_childrenDirty = false;
}

// Looks at direct children only. One that is marked for removal is passed over even though it is
// still in the list, so a replacement with the same tag can be found in the same frame.
Node* Node::getChildByTag(int tag) const {
    for (const auto& c : m_children) {
        if (c->m_tag == tag && !c->m_removalPending) {
            return c.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : m_children) {
        if (c->m_name == name && !c->m_removalPending) {
            return c.get();
        }
    }
    return nullptr;
}

// Climbs to the root, which may be this node itself. The result is null when the root is not a
// Scene, as in a tree not yet attached to one.
Scene* Node::getScene() {
    Node* n = this;
    while (n->m_parent) {
        n = n->m_parent;
    }
    return dynamic_cast<Scene*>(n);
}

// Outside a frame this destroys the node before it returns, so the caller must not touch it
// afterwards.
void Node::removeFromParent() {
    if (m_parent) {
        m_parent->removeChild(this);
    }
}

// During a frame the child is only marked and stays in the list until applyPendingRemovals;
// outside one it is destroyed here. A node that is not a direct child is ignored.
void Node::removeChild(Node* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) {
        return;
    }
    Engine* e = Engine::current();
    if (e && e->inFrame()) {
        // Something may be running on it right now: detach at the safe point.
        child->m_removalPending = true;
        // The flag goes up to the root because applyPendingRemovals descends only where it is set.
        for (Node* p = this; p; p = p->m_parent) {
            p->m_hasPendingBelow = true;
        }
        return;
    }
    // The counts must be lowered while the child still exists to be asked for its own.
    if (child->m_simulatingBelow > 0) {
        addSimulatingBelow(-child->m_simulatingBelow);
    }
    m_children.erase(it);
}

void Node::removeAllChildren() {
    while (!m_children.empty()) {
        Node* last = m_children.back().get();
        Engine* e = Engine::current();
        if (e && e->inFrame()) {
            // Marking leaves the list at its length, so the outer loop would never end during a
            // frame; one pass marks them all. Outside a frame each turn destroys the last child.
            for (auto& c : m_children) {
                removeChild(c.get());
            }
            return;
        }
        removeChild(last);
    }
}

void Node::applyPendingRemovals() {
    if (!m_hasPendingBelow) {
        return;
    }
    // Cleared before the work, so that a removal marked while the doomed nodes are destroyed
    // raises it again for the next pass.
    m_hasPendingBelow = false;
    // Move the doomed children out first: their destructors may touch the
    // engine, never this vector.
    std::vector<std::unique_ptr<Node>> doomed;
    for (auto& c : m_children) {
        if (c->m_removalPending) {
            if (c->m_simulatingBelow > 0) {
                addSimulatingBelow(-c->m_simulatingBelow);
            }
            doomed.push_back(std::move(c));
        }
    }
    // A unique_ptr that was moved from is null, so this drops the slots just emptied and keeps the
    // order of the rest.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), nullptr), m_children.end());
    for (auto& c : m_children) {
        c->applyPendingRemovals();
    }
    // Destruction comes last, when the lists and counts of this subtree are settled again.
    doomed.clear();
}

// --- actions -------------------------------------------------------------------

Action* Node::runAction(ActionPtr action) {
    assert(action && "runAction needs an action");
    if (!action) {
        return nullptr;
    }
    Action* raw = action.get();
    // The action starts at once, but its first step comes later: stamped with frame 10, it is
    // skipped by stepActions until frame 11. The node owns the action, so the returned pointer is
    // good only until the entry is erased.
    raw->start(this);
    m_actions.push_back({std::move(action), currentFrame(), false});
    return raw;
}

void Node::stopAllActions() {
    for (auto& ra : m_actions) {
        ra.stopped = true;
        ra.action->cancel();
    }
    m_actionsStopped = !m_actions.empty();
    // While stepActions is going through the list the entries may only be marked, since the action
    // being stepped is one of them. The outermost step erases them.
    if (m_actionDepth == 0) {
        m_actions.clear();
    }
}

// The entry is marked and cancelled but stays in the list until the end of a later stepActions, or
// of the one now running.
void Node::stopAction(Action* action) {
    for (auto& ra : m_actions) {
        if (ra.action.get() == action) {
            ra.stopped = true;
            ra.action->cancel();
            m_actionsStopped = true;
        }
    }
}

// Stops only the first running action with this tag; entries already stopped are passed over, so a
// second call reaches the next one.
void Node::stopActionByTag(int tag) {
    for (auto& ra : m_actions) {
        if (!ra.stopped && ra.action->tag() == tag) {
            ra.stopped = true;
            ra.action->cancel();
            m_actionsStopped = true;
            return;
        }
    }
}

int Node::numberOfRunningActions() const {
    int n = 0;
    for (const auto& ra : m_actions) {
        if (!ra.stopped && !ra.action->isDone()) {
            ++n;
        }
    }
    return n;
}

// The pose for time 0 is taken at once, so the next drawing already shows it. An empty function
// puts the node back at rest.
void Node::setFlourish(std::function<Pose(float)> pose, float seconds) {
    m_flourish = std::move(pose);
    m_flourishTime = 0;
    m_flourishSeconds = seconds;
    m_pose = m_flourish ? m_flourish(0) : Pose{};
}

void Node::clearFlourish() {
    m_flourish = nullptr;
    m_pose = Pose{};
}

void Node::stepActions(double dt, std::uint64_t frame) {
    if (m_removalPending) {
        return;
    }
    if (m_flourish) {
        m_flourishTime += static_cast<float>(dt);
        if (m_flourishTime >= m_flourishSeconds) {
            clearFlourish();
        } else {
            m_pose = m_flourish(m_flourishTime);
        }
    }
    if (!m_actions.empty()) {
        // The depth tells stopAllActions that the list is in use, and lets only the outermost call
        // erase entries if steps nest.
        ++m_actionDepth;
        // By index: a call-function may start new actions (they wait for the
        // next frame) or stop these.
        for (std::size_t i = 0; i < m_actions.size(); ++i) {
            if (m_actions[i].stopped || m_actions[i].startFrame >= frame) {
                continue;
            }
            // A new action may make the vector grow and move its entries, but the action itself
            // stays where it is. That is why the pointer is kept across the step and the entry is
            // looked up again by index.
            Action* a = m_actions[i].action.get();
            // A result of zero or more counts as finished; a negative one keeps the action
            // running.
            if (a->step(dt) >= 0) {
                m_actions[i].stopped = true;
                m_actionsStopped = true;
            }
        }
        --m_actionDepth;
        if (m_actionDepth == 0 && m_actionsStopped) {
            m_actionsStopped = false;
            m_actions.erase(std::remove_if(m_actions.begin(), m_actions.end(),
                                           [](const RunningAction& ra) { return ra.stopped; }),
                            m_actions.end());
        }
    }
    // Going by index allows a step to add children; those appended are reached in this same pass.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->stepActions(dt, frame);
    }
}

void Node::stepSimulation(double dt) {
    if (m_removalPending || m_simulatingBelow == 0) {
        return;  // nothing in this subtree simulates
    }
    // A node simulates before its children, so they see its new state.
    if (m_simulates) {
        simulate(dt);
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->stepSimulation(dt);
    }
}

// --- timers --------------------------------------------------------------------

void Node::scheduleOnce(const std::string& key, float delay, std::function<void()> fn) {
    Engine& e = Engine::get();
    // The flag is never lowered: once set, it makes the destructor and the calls below ask the
    // scheduler, even if the timers have run out.
    m_hasTimers = true;
    e.scheduler().scheduleOnce(this, key, delay, std::move(fn), e.frame());
}

// Without an engine there are no timers, so the answer is false; unschedule likewise does nothing
// then.
bool Node::isScheduled(const std::string& key) const {
    Engine* e = Engine::current();
    return e && m_hasTimers && e->scheduler().isScheduled(this, key);
}

void Node::unschedule(const std::string& key) {
    if (Engine* e = Engine::current(); e && m_hasTimers) {
        e->scheduler().unschedule(this, key);
    }
}

void Node::scheduleUpdate() {
    Engine& e = Engine::get();
    m_hasTimers = true;
    e.scheduler().scheduleUpdate(this, e.frame());
}

void Node::unscheduleUpdate() {
    if (Engine* e = Engine::current(); e && m_hasTimers) {
        e->scheduler().unscheduleUpdate(this);
    }
}

bool Node::isUpdateScheduled() const {
    Engine* e = Engine::current();
    return e && m_hasTimers && e->scheduler().isUpdateScheduled(this);
}

void Node::unscheduleAllCallbacks() {
    if (Engine* e = Engine::current(); e && m_hasTimers) {
        e->scheduler().unscheduleAll(this);
    }
}

// --- input ---------------------------------------------------------------------

ListenerId Node::addTouchListener(TouchOneByOne listener) {
    // Set so that the destructor takes the listener out of the input dispatch along with the node.
    m_hasListeners = true;
    return Engine::get().input().add(this, std::move(listener));
}

ListenerId Node::addTouchListener(TouchAllAtOnce listener) {
    m_hasListeners = true;
    return Engine::get().input().add(this, std::move(listener));
}

ListenerId Node::addKeyListener(KeyListener listener) {
    m_hasListeners = true;
    return Engine::get().input().add(this, std::move(listener));
}

// --- drawing -------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentWorld) {
    if (!m_visible || m_removalPending) {
        return;
    }
    // The pose is laid over the stored values without changing them: offset and rotation are
    // added, scales multiplied. Children inherit it through world.
    const Affine world =
        parentWorld * (m_pose.isRest()
                           ? nodeToParentTransform()
                           : transformWith(m_position + m_pose.offset, m_scaleX * m_pose.scaleX,
                                           m_scaleY * m_pose.scaleY, m_rotation + m_pose.rotation));
    sortChildren();
    std::size_t i = 0;
    // Needs the list sorted. Children with z below 0 are drawn behind this node, those from 0 up
    // in front; the second loop goes on from the same index.
    for (; i < m_children.size() && m_children[i]->m_z < 0; ++i) {
        m_children[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, world);
    }
}

}  // namespace engine
