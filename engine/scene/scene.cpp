#include "engine/scene/scene.h"

#include "engine/director/director.h"

namespace engine {

Scene::Scene() {
    setContentSize(Director::shared().visibleSize());
}

}  // namespace engine
