// A full-screen node at the origin: the base of every screen and overlay.
#pragma once

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    /// Covers the design space reported by the scene manager.
    Layer();
};

}  // namespace engine
