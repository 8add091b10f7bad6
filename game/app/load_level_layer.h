#pragma once
// Stand-in until the screen lands.
#include "engine/scene/layer.h"
namespace game {
class LoadLevelLayer : public engine::Layer {
public:
    static LoadLevelLayer* create() { return engine::make<LoadLevelLayer>(); }
};
}  // namespace game
