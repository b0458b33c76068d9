// The root of a tree the scene manager runs. Its name is the class name of
// its main layer (traces and play scripts print it).
#pragma once

#include "engine/Node.h"

#include <memory>
#include <string>

namespace engine {

class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create(std::string name = {});
};

}  // namespace engine
