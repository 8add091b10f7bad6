#pragma once
// The gift box before a level above 5 (tag 111 on the running scene): each tap on the box opens
// it and rolls 1, 3 or 5 bonus bubbles for the level; the play button starts the level through
// its loading screen, the close button goes back to the map. Every roll of the process lowers
// the chance of a single bubble by 5 points and moves them, while there are any, from three
// bubbles to five.
//
// The loading screen belongs to the application, above this folder: start-up installs the
// scene that the play button runs (setLevelLoadingScene).
//
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <functional>
#include <string>

#include "engine/armature/armature.h"
#include "engine/base/geometry.h"
#include "engine/input/touch.h"
#include "game/platform/dialog.h"

namespace engine {
class Ref;
class Scene;
class Widget;
}  // namespace engine

namespace game {

class Giftbox : public Dialog {
public:
    static constexpr const char* kLayoutFile = "UI/Play_UI.ExportJson";
    static constexpr const char* kArmatureFile = "UI/UI/ADplay/gift/libaohe1.ExportJson";
    static constexpr const char* kArmature = "libaohe1";
    static constexpr int kCloseTag = 99;
    static constexpr int kPlayTag = 100;
    static constexpr int kGiftTag = 888;  // the closed box, later the gift shown
    static constexpr int kTouchPriority = -1260;
    static constexpr int kRollRange = 99;  // rolls 0 to 98

    // Shared by every gift box of the process.
    static bool Can_click_refresh;
    static int click_time;

    using SceneFactory = std::function<engine::Scene*()>;
    // The scene of the level's loading screen; without one the play button only closes the box.
    static void setLevelLoadingScene(SceneFactory factory);

    static Giftbox* create() { return engine::make<Giftbox>(); }

    // Builds the dialog: it exists only while it is on the stage.
    void onEnter() override;
    // Touches that reach the dialog stop here.
    bool onTouchBegan(const engine::Touch& /*touch*/) override { return true; }

    void shopBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    void closeGiftBox(engine::Ref* sender);
    void toPlayGame(engine::Ref* sender);
    void refreshBtn(engine::Ref* sender);
    void DoNothing(engine::Ref* sender);
    void palyGiftAnimation();
    void CreateGift(engine::Ref* sender);
    void movementCallback(engine::Armature* armature, engine::MovementEvent event,
                          const std::string& movement);

    // Bonus bubbles of a roll `roll` (0 to 98) after `clickTime` earlier rolls.
    static int giftBubbles(int roll, int clickTime);

    float getGiftY() const { return giftY_; }

private:
    void build();
    // Where the box, its tap area, the sparks and the gift stand: the middle across, at the
    // play panel's height on the screen.
    engine::Vec2 giftPlace() const;

    float giftY_ = 0;
    bool built_ = false;
};

}  // namespace game
