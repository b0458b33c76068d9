// The scene graph's node: transform, tree, actions, timers, listeners.
//
// Coordinates are design points, origin bottom-left, y up; a node's position
// is where its anchor point sits in the parent. Rotation is in degrees,
// clockwise. A parent owns its children; addChild hands back a plain pointer
// that stays valid as long as the child lives. Actions, timers and listeners
// belong to the node and die with it. Removing a node while the engine is in
// a frame only requests it; it is applied at the frame's safe point.
#pragma once

#include "engine/Action.h"
#include "engine/Events.h"
#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class Scene;

/// A pose drawn over a node's own transform, for looks only: an offset in
/// the parent's coordinates, a scale per axis and a rotation about the
/// anchor. Bounding box, position and hit tests keep the rest transform.
struct Pose {
    Vec2 offset{0, 0};
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    bool isRest() const {
        return offset.x == 0 && offset.y == 0 && scaleX == 1 && scaleY == 1 && rotation == 0;
    }
};

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- transform --------------------------------------------------------
    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) {
        m_scaleX = sx;
        m_scaleY = sy;
    }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }
    void setAnchorPoint(Vec2 a) { m_anchor = a; }
    Vec2 getAnchorPoint() const { return m_anchor; }
    void setContentSize(Size s) { m_contentSize = s; }
    Size getContentSize() const { return m_contentSize; }

    void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    /// 0..255; applies to this node's own picture only.
    void setOpacity(std::uint8_t o) { m_opacity = o; }
    std::uint8_t getOpacity() const { return m_opacity; }
    void setColor(Color3B c) { m_color = c; }
    Color3B getColor() const { return m_color; }

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getName() const { return m_name; }

    /// The content rectangle after scale and rotation, in the parent's
    /// coordinates. Empty at scale 0.
    Rect getBoundingBox() const;

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- tree -------------------------------------------------------------
    /// Takes ownership; children draw in z order, equal z in order of adding,
    /// negative z below this node's own picture.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        adopt(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    int getLocalZOrder() const { return m_z; }
    void setLocalZOrder(int z);
    Node* getParent() const { return m_parent; }
    const std::vector<std::unique_ptr<Node>>& getChildren() const { return m_children; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// The scene this node is in, or nullptr.
    Scene* getScene();

    /// Detaches and destroys this node (deferred inside a frame).
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    /// True once removal was requested and not yet applied.
    bool isRemovalPending() const { return m_removalPending; }

    // --- actions ----------------------------------------------------------
    /// Starts the action on this node; it first advances on the next frame.
    /// Returns a pointer valid while the action runs.
    Action* runAction(ActionPtr action);
    /// Ends every action where it stands.
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    /// Unfinished actions; a repeat for ever never finishes.
    int numberOfRunningActions() const;

    // --- flourishes ---------------------------------------------------------
    /// A motion for looks only: pose(t) is drawn over the rest transform for
    /// t from 0 to seconds (stepped with the actions), then the node is back
    /// at rest. It is not an action: it is not counted as running, and
    /// stopAllActions leaves it. A new flourish replaces the current one.
    void setFlourish(std::function<Pose(float)> pose, float seconds);
    /// Ends the flourish at once: the node draws at rest.
    void clearFlourish();
    bool hasFlourish() const { return static_cast<bool>(m_flourish); }
    /// What is drawn over the rest transform now (identity without a flourish).
    const Pose& pose() const { return m_pose; }

    // --- timers -----------------------------------------------------------
    /// Calls fn once after delay seconds. Keyed: while key is pending,
    /// scheduling it again changes nothing (the first delay stands). A delay
    /// of 0 fires on the next frame.
    void scheduleOnce(const std::string& key, float delay, std::function<void()> fn);
    bool isScheduled(const std::string& key) const;
    void unschedule(const std::string& key);
    /// Calls update(dt) every frame from the next one on.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    /// Stops this node's timers and its per-frame update.
    void unscheduleAllCallbacks();
    virtual void update(float /*dt*/) {}

    // --- input ------------------------------------------------------------
    ListenerId addTouchListener(TouchOneByOne listener);
    ListenerId addTouchListener(TouchAllAtOnce listener);
    ListenerId addKeyListener(KeyListener listener);

protected:
    /// Draws this node's own picture with its world transform.
    virtual void draw(Renderer& /*renderer*/, const Affine& /*world*/) {}
    /// Nodes that simulate each frame (particle systems) turn this on and
    /// override simulate().
    void setSimulates(bool on);
    virtual void simulate(double /*dt*/) {}

private:
    // The frame's steps over a tree, driven by the engine through
    // NodeInternals (engine/src/NodeInternals.h).
    friend struct NodeInternals;
    /// Draws this node and its children (skipped when invisible).
    void visit(Renderer& renderer, const Affine& parentWorld);
    /// Frame step 3 over a tree: advances the actions of this node and its
    /// descendants. frame is the frame's number: actions started in it wait.
    void stepActions(double dt, std::uint64_t frame);
    /// Frame step 4 over a tree: nodes that simulate (particles) advance.
    void stepSimulation(double dt);
    /// Applies requested removals below this node.
    void applyPendingRemovals();
    /// Children in drawing order (sorts when the order changed).
    void sortChildren();

    struct RunningAction {
        ActionPtr action;
        std::uint64_t startFrame = 0;
        bool stopped = false;
    };

    void adopt(std::unique_ptr<Node> child, int z);
    /// The parent transform of this node's content at the given values.
    Affine transformWith(Vec2 position, float scaleX, float scaleY, float rotation) const;
    void addSimulatingBelow(int delta);

    Vec2 m_position;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    Vec2 m_anchor;
    Size m_contentSize;
    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    int m_tag = -1;
    std::string m_name;

    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    int m_z = 0;
    std::uint64_t m_arrival = 0;  // order of adding, for equal z
    std::uint64_t m_nextArrival = 0;
    bool m_childrenDirty = false;
    bool m_removalPending = false;
    bool m_hasPendingBelow = false;
    bool m_simulates = false;
    int m_simulatingBelow = 0;      // simulating nodes in this subtree, this one included
    bool m_actionsStopped = false;  // some action ended: compact the list

    std::function<Pose(float)> m_flourish;
    float m_flourishTime = 0, m_flourishSeconds = 0;
    Pose m_pose;

    std::vector<RunningAction> m_actions;
    int m_actionDepth = 0;  // > 0 while this node's actions are being stepped
    bool m_hasTimers = false;
    bool m_hasListeners = false;
};

}  // namespace engine
