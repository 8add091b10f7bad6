#pragma once
// The loading screen between the level map and a level, and between a level and the map: two
// seconds of the loading picture, taking every touch and ignoring the keys, then either a new
// root scene on the level map (when the global game state's gift-or-game flag is set) or the
// game scene of the current level.
//
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class LoadLevelLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kTickInterval = 0.1f;
    static constexpr int kLastTick = 19;  // the screen goes after the tick beyond this: 2.0 s

    static LoadLevelLayer* create();
    // A new scene holding a new loading screen.
    static engine::Scene* scene();

    bool init();

    bool onTouchBegan(const engine::Touch& /*touch*/) override { return true; }
    void onBackKey() override;

    // Builds the picture and starts the ticks.
    void onEnter() override;
    void onExit() override;

    // One tick; the last one opens what comes next.
    void callVideo(float delay);

    int getLoadNum() const { return loadNum_; }
    void setLoadNum(int ticks) { loadNum_ = ticks; }
    engine::Menu* getMenuButton() const { return menu_.get(); }
    void setMenuButton(engine::Menu* menu) { menu_ = menu; }

private:
    int loadNum_ = 0;
    engine::RefPtr<engine::Menu> menu_;
};

}  // namespace game
