#pragma once
// The root scene's layer (tag 42): a loading screen while the animations are registered, then
// the title screen or the level map, and the router of everything outside a level. The screens
// and dialogs over it hand it a tag (UiDelegate, tags in game/platform/ui_delegate.h); it opens,
// forgets and removes screens by the table in `removeThisNode`, and answers the back key.
//
// The screen references do not own their screens: those are children of this layer.

#include "engine/scene/layer.h"
#include "game/platform/ui_delegate.h"

namespace engine {
class Scene;
}

namespace game {

class LevelShooterLayer;
class SettingGame;
class ShopGame;
class Welcome;

class MainScene : public engine::Layer, public UiDelegate {
public:
    // A new scene holding a new root layer at z-order 0: screen index 0 opens on the title
    // screen (the launch), 1 on the level map (the way back from a level).
    static engine::Scene* scene(int screenIndex);
    // Null when the layer cannot be made.
    static MainScene* create(int screenIndex);
    explicit MainScene(int screenIndex);

    void loadJson(float dt);
    // Registers the animations of the catalogues and the fixed ones, starts the music.
    void doLoadJson();
    // Every 0.1 s until loading has finished: then the loading screen goes and the first
    // screen comes.
    void loadFinishedCall(float dt);
    void initCurrentUi(int screenIndex);

    void removeThisNode(int tag, engine::Node* node) override;
    void addVideoLoadFailLayer() override;
    void onBackKey() override;
    void onExit() override;

    bool loaded() const { return loaded_; }
    Welcome* titleScreen() const { return titleScreen_; }
    LevelShooterLayer* levelMap() const { return levelMap_; }
    SettingGame* settingsDialog() const { return settingsDialog_; }
    ShopGame* shopDialog() const { return shopDialog_; }
    engine::Node* freeCoinsDialog() const { return freeCoinsDialog_; }
    engine::Node* videoFailDialog() const { return videoFailDialog_; }

private:
    bool init();
    void addLoadingScreen();
    void showTitleScreen();
    void showLevelMap();
    // Removes the node from its parent with clean-up, when there is one.
    static void removeNode(engine::Node* node);

    int screenIndex_;
    bool loaded_ = false;
    Welcome* titleScreen_ = nullptr;
    LevelShooterLayer* levelMap_ = nullptr;
    SettingGame* settingsDialog_ = nullptr;
    ShopGame* shopDialog_ = nullptr;
    engine::Node* freeCoinsDialog_ = nullptr;
    engine::Node* videoFailDialog_ = nullptr;
};

}  // namespace game
