/*
 * Names the screen on top of the running application, tells when it is ready for the next step,
 * and finds the control a step taps. TopScreen, ScreenIdle and FindTappable each start again from
 * the director's running scene and keep nothing between calls, so a returned node is only as
 * current as the scene tree it came from. TopScreen tries scene-wide layers first, then the root
 * layer, then the level's HUD; ScreenIdle builds on that name.
 */
#include "tools/bubblesim/app_screens.h"

#include <functional>

#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_container.h"
#include "game/app/five_star.h"
#include "game/app/game_result.h"
#include "game/app/load_level_layer.h"
#include "game/app/main_scene.h"
#include "game/app/pause_game.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/world_tags.h"
#include "game/platform/ui_delegate.h"
#include "game/shop/buy_tool.h"
#include "game/shop/free_get_bubbles.h"
#include "game/shop/shop_game.h"

namespace bubblesim {

namespace {

constexpr int kTagTutorial = 888999;  // the tutorial overlay on the HUD

engine::Scene* running() {
    return engine::Director::shared().runningScene();
}

// Null both when no child has the tag and when the tagged child is of another type, which lets
// TopScreen go on to the level.
game::MainScene* rootLayer(engine::Scene* scene) {
    return dynamic_cast<game::MainScene*>(scene->childByTag(game::screen_tag::kMainScene));
}

game::GameshooterScene* gameLayer(engine::Scene* scene) {
    return dynamic_cast<game::GameshooterScene*>(scene->childByTag(game::kTagGameScene));
}

bool hasLoadLevelLayer(engine::Scene* scene) {
    // Found by type among the scene's direct children; a layer nested deeper would not count.
    for (engine::Node* child : scene->children()) {
        if (dynamic_cast<game::LoadLevelLayer*>(child)) return true;
    }
    return false;
}

std::string rootScreen(const game::MainScene& root) {
    // Loading hides whatever else exists. Below it the first match wins, dialogs before the map or
    // title they cover: with both a shop dialog and a level map present the answer is "shop".
    if (root.childByTag(game::screen_tag::kLoadingScreen) || !root.loaded()) return "loading";
    if (root.videoFailDialog()) return "video-fail";
    if (root.freeCoinsDialog()) return "free-coins";
    if (root.shopDialog()) return "shop";
    if (root.settingsDialog()) return "settings";
    if (root.levelMap()) return "map";
    if (root.titleScreen()) return "title";
    return "loading";
}

// Every node under `node` in drawing order, `node` first.
void visitDrawn(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->children()) visitDrawn(child, visit);
}

// The name of a dialog over the HUD, or null for any other node.
const char* dialogName(engine::Node* node) {
    if (dynamic_cast<game::ShopGame*>(node)) return "shop";
    if (dynamic_cast<game::BuyTool*>(node)) return "buy";
    if (dynamic_cast<game::PauseGame*>(node)) return "pause";
    if (dynamic_cast<game::FiveStar*>(node)) return "rating";
    if (dynamic_cast<game::FreeGetBubbles*>(node)) return "offer";
    if (dynamic_cast<game::GameResult*>(node)) return "result";
    // The tutorial is recognised by its tag, not by a type, and only after the dialog types have
    // been ruled out.
    if (node->tag() == kTagTutorial) return "tutorial";
    return nullptr;
}

// The dialog drawn last over the HUD, else the level itself.
std::string levelScreen(game::GameshooterScene& level) {
    const char* top = "level";
    if (engine::Node* hud = level.childByTag(game::kTagHud)) {
        visitDrawn(hud, [&](engine::Node* node) {
            // Each later match overwrites the earlier one, so with a pause dialog visited before a
            // shop the answer is "shop". The names are string literals, so the pointer outlives
            // the walk.
            if (const char* name = dialogName(node)) top = name;
        });
    }
    return top;
}

bool anEntryPlays(engine::Node* scene) {
    bool playing = false;
    visitDrawn(scene, [&](engine::Node* node) {
        if (auto* container = dynamic_cast<engine::WidgetContainer*>(node)) {
            // Or-ed in, so that a still container visited later cannot hide one that is playing.
            playing = playing || container->isAnimationPlaying("Add");
        }
    });
    return playing;
}

}  // namespace

std::string TopScreen() {
    engine::Scene* scene = running();
    if (!scene) return "none";
    // The gift box and the level-loading layer are asked for before the root layer and the level,
    // so they win when the scene holds both.
    if (scene->childByTag(game::screen_tag::kGiftBox)) return "gift";
    if (hasLoadLevelLayer(scene)) return "level-loading";
    if (const game::MainScene* root = rootLayer(scene)) return rootScreen(*root);
    if (game::GameshooterScene* level = gameLayer(scene)) return levelScreen(*level);
    return "none";
}

bool ScreenIdle() {
    engine::Scene* scene = running();
    // With a change pending the running scene is about to be replaced, and a step would act on the
    // outgoing one.
    if (!scene || engine::Director::shared().sceneChangePending()) return false;
    const std::string screen = TopScreen();
    if (screen == "loading" || screen == "level-loading" || screen == "none") return false;
    if (screen == "level") {
        // The map is asked only when nothing covers the level; under a dialog such as pause its
        // readiness does not hold a step back.
        const game::GameshooterScene* level = gameLayer(scene);
        if (!level || !level->mapLayer() || !level->mapLayer()->getMapReady()) return false;
    }
    return !anEntryPlays(scene);
}

engine::Node* FindTappable(const std::string& name) {
    engine::Scene* scene = running();
    if (!scene) return nullptr;
    engine::Node* found = nullptr;
    visitDrawn(scene, [&](engine::Node* node) {
        // Returns from the visitor only; the walk still goes on into this node's children.
        if (node->name() != name) return;
        if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
            // A later match that takes no touches leaves the earlier find in place.
            if (widget->takesTouches()) found = node;
        } else if (auto* item = dynamic_cast<engine::MenuItemPicture*>(node)) {
            if (item->isEnabled() && item->shownUpToRoot()) found = node;
        }
    });
    return found;
}

engine::Vec2 CentreOf(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    // Half the size is a point in the node's own space, (50, 20) for content of 100 x 40, hence
    // the conversion to world points.
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace bubblesim
