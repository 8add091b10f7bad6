/*
 * Starts a level by storing its number in the shared user data before the game scene is built,
 * handing that scene to the director, and then finding the game layer by its type among the
 * scene's direct children.
 */
#include "game/app/level_start.h"

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "game/app/app_entry.h"
#include "game/core/gameshooter_scene.h"
#include "game/state/user_data.h"

namespace game {

GameshooterScene* StartLevel(int level) {
    UserData::sharedUserData()->curLevel = level;
    engine::Scene* scene = GameshooterScene::scene();
    engine::Director::shared().runScene(scene);
    for (engine::Node* child : scene->children()) {
        if (auto* game = dynamic_cast<GameshooterScene*>(child)) return game;
    }
    return nullptr;
}

GameshooterScene* LaunchIntoLevel(AppEntry& app, int level) {
    app.startUp();
    RegisterAnimations();
    return StartLevel(level);
}

}  // namespace game
