#pragma once
// The root of a tree that the director runs. Its content size is the visible size.

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create() { return make<Scene>(); }
    Scene();
};

}  // namespace engine
