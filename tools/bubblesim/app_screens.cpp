/*
 * Works out what the player has in front of them by inspecting the running scene's node tree
 * afresh on each call; nothing is kept between calls. TopScreenShown picks the top-most screen,
 * passing on to rootScreen or levelScreen when nothing lies over the whole scene. ScreenIdle
 * builds on that name to tell whether a step may follow, and FindTappable on its node to reject a
 * control that another screen covers. The geometry helpers work in world points, so nodes from
 * different parents can be compared.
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
#include "game/app/level_shooter_layer.h"
#include "game/app/load_level_layer.h"
#include "game/app/main_scene.h"
#include "game/app/pause_game.h"
#include "game/app/setting_game.h"
#include "game/app/welcome.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/world_tags.h"
#include "game/platform/ui_delegate.h"
#include "game/shop/buy_tool.h"
#include "game/shop/coins_reward_layer.h"
#include "game/shop/free_get_bubbles.h"
#include "game/shop/shop_game.h"
#include "game/shop/video_load_layer.h"

namespace bubblesim {

namespace {

constexpr int kTagTutorial = 888999;  // the tutorial overlay on the HUD

engine::Scene* running() {
    return engine::Director::shared().runningScene();
}

game::MainScene* rootLayer(engine::Scene* scene) {
    return dynamic_cast<game::MainScene*>(scene->childByTag(game::screen_tag::kMainScene));
}

game::GameshooterScene* gameLayer(engine::Scene* scene) {
    return dynamic_cast<game::GameshooterScene*>(scene->childByTag(game::kTagGameScene));
}

// The first child of `parent` of kind T, or null.
template <class T>
T* childOf(const engine::Node& parent) {
    // Looks at direct children only; a T nested deeper is not found.
    for (engine::Node* child : parent.children()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

// The first match wins, so the order is the precedence: loading hides everything, the video
// screens come before the dialogs, and the dialogs before the map or title they lie over. With the
// shop open over the map, the answer is "shop". A loaded root with none of these yet still counts
// as "loading", which keeps ScreenIdle false.
ShownScreen rootScreen(game::MainScene& root) {
    if (engine::Node* loading = root.childByTag(game::screen_tag::kLoadingScreen)) {
        return {"loading", loading};
    }
    if (!root.loaded()) return {"loading", &root};
    if (engine::Node* dialog = root.videoFailDialog()) return {"video-fail", dialog};
    if (engine::Node* wait = childOf<game::VideoLoadLayer>(root)) return {"video-wait", wait};
    if (engine::Node* dialog = root.freeCoinsDialog()) return {"free-coins", dialog};
    if (engine::Node* dialog = root.shopDialog()) return {"shop", dialog};
    if (engine::Node* dialog = root.settingsDialog()) return {"settings", dialog};
    if (engine::Node* map = root.levelMap()) return {"map", map};
    if (engine::Node* title = root.titleScreen()) return {"title", title};
    return {"loading", &root};
}

// Every shown node under `node` in drawing order, `node` first; a hidden node hides its own.
void visitDrawn(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    // Returning before the children are visited leaves out the whole subtree, even children that
    // are themselves marked visible.
    if (!node->isVisible()) return;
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
    if (node->tag() == kTagTutorial) return "tutorial";
    return nullptr;
}

// The shown dialog drawn last over the HUD, else the level itself.
ShownScreen levelScreen(game::GameshooterScene& level) {
    ShownScreen top{"level", &level};
    if (engine::Node* hud = level.childByTag(game::kTagHud)) {
        visitDrawn(hud, [&](engine::Node* node) {
            // Each later match replaces the earlier one, so the dialog visited last is the one
            // reported; without a match or a HUD, the level stands.
            if (const char* name = dialogName(node)) top = {name, node};
        });
    }
    return top;
}

// A layout's entry or exit animation: until it ends the screen takes no touches, or is going.
bool aScreenAnimationPlays(engine::Node* scene) {
    bool playing = false;
    visitDrawn(scene, [&](engine::Node* node) {
        if (auto* container = dynamic_cast<engine::WidgetContainer*>(node)) {
            // One playing container anywhere in the shown tree is enough; a container that is
            // hidden, or under a hidden node, does not hold up the run.
            playing = playing || container->isAnimationPlaying("Add") ||
                      container->isAnimationPlaying("Remove");
        }
    });
    return playing;
}

// A node counts as under itself, and a null ancestor matches nothing, because the loop ends before
// node becomes null.
bool isUnder(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

}  // namespace

ShownScreen TopScreenShown() {
    engine::Scene* scene = running();
    if (!scene) return {"none", nullptr};
    // Over whatever runs, the host's reward celebration.
    if (engine::Node* reward = childOf<game::CoinsRewardLayer>(*scene)) {
        return {"coins-reward", reward};
    }
    if (engine::Node* gift = scene->childByTag(game::screen_tag::kGiftBox)) return {"gift", gift};
    // These three are looked for before the root or level, since each can lie over either; asked
    // later, the screen beneath would be named instead.
    if (engine::Node* loading = childOf<game::LoadLevelLayer>(*scene)) {
        return {"level-loading", loading};
    }
    if (game::MainScene* root = rootLayer(scene)) return rootScreen(*root);
    if (game::GameshooterScene* level = gameLayer(scene)) return levelScreen(*level);
    return {"none", nullptr};
}

std::string TopScreen() {
    return TopScreenShown().name;
}

bool ScreenIdle() {
    engine::Scene* scene = running();
    // A pending change means the running scene is about to be replaced, so a step taken now could
    // act on a scene that is going.
    if (!scene || engine::Director::shared().sceneChangePending()) return false;
    const std::string screen = TopScreen();
    if (screen == "loading" || screen == "level-loading" || screen == "none") return false;
    // Only the bare level waits for its map; with a dialog such as "pause" on top, the name
    // differs and the map is not asked.
    if (screen == "level") {
        const game::GameshooterScene* level = gameLayer(scene);
        if (!level || !level->mapLayer() || !level->mapLayer()->getMapReady()) return false;
    }
    return !aScreenAnimationPlays(scene);
}

engine::Rect WorldRect(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    // The rectangle starts at the node's own origin, so its position comes wholly from the
    // transform, not from the node's position in its parent.
    return node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

bool WhollyVisible(const engine::Node& node) {
    // Edges may overshoot by this much: against a right bound of 320, a right edge at 320.05
    // passes and one at 320.2 fails.
    constexpr float kSlack = 0.1f;
    const engine::Rect rect = WorldRect(node);
    const auto inside = [&](const engine::Rect& bounds) {
        return rect.minX() >= bounds.minX() - kSlack && rect.minY() >= bounds.minY() - kSlack &&
               rect.maxX() <= bounds.maxX() + kSlack && rect.maxY() <= bounds.maxY() + kSlack;
    };
    const engine::Size visible = engine::Director::shared().visibleSize();
    if (!inside(engine::Rect(0, 0, visible.width, visible.height))) return false;
    // A table's row beyond the table's view is not shown there.
    for (const engine::Node* up = node.parent(); up; up = up->parent()) {
        if (up->clipsToBounds() && !inside(WorldRect(*up))) return false;
    }
    return true;
}

engine::Node* FindTappable(const std::string& name, std::string& why) {
    engine::Scene* scene = running();
    if (!scene) {
        why = "no scene runs";
        return nullptr;
    }
    // Of every node of that name, shown or not, the one drawn last on the top-most screen wins.
    const ShownScreen top = TopScreenShown();
    // Three grades of match, each stricter than the last: the name alone, one that takes touches,
    // and one that also lies under the top-most screen. The strictest grade reached selects the
    // reason given on failure.
    engine::Node* named = nullptr;
    engine::Node* tappable = nullptr;
    engine::Node* onTop = nullptr;
    // Unlike visitDrawn, this walks hidden nodes too, so a hidden control can be told from one
    // that does not exist. The std::function lets the lambda call itself.
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        if (node->name() == name) {
            named = node;
            bool takes = false;
            if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
                takes = widget->takesTouches();
            } else if (auto* item = dynamic_cast<engine::MenuItemPicture*>(node)) {
                takes = item->isEnabled() && item->shownUpToRoot();
            }
            if (takes) tappable = node;
            // Later visits overwrite earlier ones. With no top-most node, isUnder is false
            // throughout, so nothing can be tapped.
            if (takes && isUnder(node, top.node)) onTop = node;
        }
        for (engine::Node* child : node->children()) visit(child);
    };
    visit(scene);
    // Only the last match is tested for visibility; an earlier one of the same name that is wholly
    // visible is not tried in its place.
    if (onTop && WhollyVisible(*onTop)) return onTop;
    const std::string quoted = "\"" + name + "\"";
    if (onTop) {
        why = quoted + " is not wholly inside the visible area";
    } else if (tappable) {
        why = quoted + " is under the " + top.name + " screen";
    } else if (named) {
        why = quoted + " is hidden or disabled";
    } else {
        why = "no widget or menu item is named " + quoted;
    }
    return nullptr;
}

engine::Vec2 CentreOf(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    // The middle is taken in the node's own space and then converted, so scaling or rotation by
    // its ancestors is accounted for.
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace bubblesim
