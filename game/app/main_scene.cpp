// A bare root layer (tag 42) that the loading screen can open, until the router arrives.
#include "game/app/main_scene.h"

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace game {

engine::Scene* MainScene::scene(int /*screen*/) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setTag(42);
    scene->addChild(layer);
    return scene;
}

}  // namespace game
