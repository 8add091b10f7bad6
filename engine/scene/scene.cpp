/*
 * A new scene copies the stage's visible size once, at construction.
 */
#include "engine/scene/scene.h"

#include "engine/scene/stage.h"

namespace engine {

Scene::Scene() {
    setContentSize(Stage::shared().visibleSize());
}

}  // namespace engine
