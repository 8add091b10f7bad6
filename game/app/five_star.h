#pragma once
// The rating prompt at the end of a level (tag 81111 on the HUD). After a win it asks for a
// rating before the result screen; after a loss it offers one free revival for a rating. Rating
// opens the store page and asks again ten levels later; "later" asks again five levels later.
// Either way the prompt then hands back to the HUD: the result screen, or (a rating after a
// loss) three more shots a second later.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/input/touch.h"
#include "game/platform/dialog.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace game {

class FiveStar : public Dialog {
public:
    static constexpr const char* kLayoutFile = "UI/Rate_UI.ExportJson";
    static constexpr int kTagRate = 55;
    static constexpr int kTagClose = 56;
    // Above every other handler: the prompt takes all touches.
    static constexpr int kTouchPriority = -1280;
    static constexpr float kCloseAfterRating = 1.0f;
    static constexpr float kBusyTime = 0.5f;
    // "HAVE_RATE_LEVEL" when the player has never answered.
    static constexpr int kFirstRateLevel = 8;
    static constexpr int kRatedLevels = 10;
    static constexpr int kLaterLevels = 5;

    static FiveStar* create() { return engine::make<FiveStar>(); }

    // Builds the prompt; without its layout the level goes on to the result screen.
    void onEnter() override;

    // The two buttons' touch listener: ignored while busy.
    void mainBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    // After a button's release.
    void normalCallback(engine::Node* button);
    void toRateNoGold();
    // After a rating: the result screen after a win, the revival after a loss.
    void CloseRate(float delay);
    // After "later": the result screen.
    void CloseRate1();
    void wait_update_actisRuning(float delay);

private:
    void build();
    // Removes the prompt and what it holds.
    void close();

    bool built_ = false;
};

}  // namespace game
