// The engine's hold on a node's per-frame steps, which Node keeps private:
// the scene manager steps and draws scene trees, render targets draw nodes
// into pictures, and input dispatch needs the drawing order.
#pragma once

#include "engine/Node.h"

#include <cstdint>

namespace engine {

struct NodeInternals {
    static void visit(Node& node, Renderer& renderer, const Affine& parentWorld) {
        node.visit(renderer, parentWorld);
    }
    static void stepActions(Node& node, double dt, std::uint64_t frame) { node.stepActions(dt, frame); }
    static void stepSimulation(Node& node, double dt) { node.stepSimulation(dt); }
    static void applyPendingRemovals(Node& node) { node.applyPendingRemovals(); }
    static void sortChildren(Node& node) { node.sortChildren(); }
};

}  // namespace engine
