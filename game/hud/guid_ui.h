#pragma once
// The tutorial of a level over the HUD (tag 888999): a dimmed screen with one hint page after
// another from "UI/guidUi_1.json", turned by the skip button, and for the page "guid_finger" a
// finger over a clear screen that stays until the first shot. The pages of each level come from
// the UI configuration's `guid_param`. While it runs the tutorial-ended flag of the saved
// progress is false, which keeps the HUD's pause button and back key quiet.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>

#include "engine/input/touch.h"
#include "game/platform/dialog.h"

namespace engine {
class Armature;
class Ref;
class TextLabelWidget;
class Widget;
}  // namespace engine

namespace game {

class GuidUi : public Dialog {
public:
    static constexpr const char* kLayoutFile = "UI/guidUi_1.json";
    static constexpr const char* kLayoutName = "guidUi_1.json";
    static constexpr const char* kFingerArmatureFile =
        "UI/UI/Guid/tutorialFinger/tutorialFinger.ExportJson";
    static constexpr const char* kFingerArmature = "tutorialFinger";
    static constexpr const char* kFingerPage = "guid_finger";
    static constexpr int kTagDim = 100;
    static constexpr int kTagPageDim = 101;  // the pages' dimming, over the whole visible area
    // Before the HUD's layout and the game scene, so a page keeps the field from touches.
    static constexpr int kTouchPriority = -2;

    // Null when the layout cannot be loaded.
    static GuidUi* create();
    // The HUD shows this overlay for levels with a tutorial from now on, and has its files read
    // (`readAhead`) when such a level starts.
    static void useAsTutorial();
    // Reads the layout, its pictures and the finger, so the overlay that comes up at the end of
    // the opening scroll is built from memory.
    static void readAhead();

    bool init();
    // Starts listening for the first shot and plays the layout's "Add".
    void onEntryTransitionFinished() override;
    // Stops observing every message.
    void onExit() override;

    // Shows page `page`, or plays "Remove" after the last one.
    void refreshShow();
    // Hides every tutorial picture of the configuration and shows the one named.
    void setPicVisible(const std::string& name);
    void pannelTouchEvent(engine::Widget* sender, engine::TouchPhase phase);
    // The player fired: the tutorial ends at once unless "Remove" is already running.
    void closeGuidCallback(engine::Ref* sender);
    // The end of "Remove".
    void guidFingerCallback(engine::Node* node);

    int getLevel() const { return level; }
    int getPage() const { return page; }
    bool getClosing() const { return busy_; }
    engine::Armature* getFinger() const { return finger; }

private:
    void showFingerPage();
    void finish();

    int level = 0;
    int page = 0;
    engine::TextLabelWidget* notice = nullptr;
    engine::Widget* skip = nullptr;
    engine::Armature* finger = nullptr;
    float skip_scale = 1.0f;
};

}  // namespace game
