#pragma once
// The root scene's layer (tag 42): the loading screen, then the title screen or the level map,
// and the router of the screens outside a level.

namespace engine {
class Scene;
}

namespace game {

class MainScene {
public:
    // A new scene holding a new root layer that shows screen `screen` once loaded: 0 the title
    // screen, 1 the level map.
    static engine::Scene* scene(int screen);
};

}  // namespace game
