#pragma once
// Every dialog the HUD opens over a level, made by a factory that the dialog's author registers
// at start-up (the dialogs live above the HUD, so it cannot make them itself).
//
// A factory gets the HUD that asks and returns a new node, handed to the engine's reference
// counting (autoreleased), or null when it cannot make one. The HUD adds the node to itself at
// the dialog's z-order and, where the dialog has one, with its tag (table below); it never
// removes the node itself except where said. What each dialog owes the HUD in return:
//
//   Result             z 34, tag 7777   the level's outcome is in the global game state; its
//                                       buttons post "result_menu_msg", "result_replay_msg" or
//                                       "result_next_msg".
//   ExtraBubblesOffer  z 34, tag 81111  implements `CoinsDisplay`; takes shots with
//                                       `GameshooterLayer::add3Bubble`; removed by the HUD's
//                                       `GameResurrection` after a video reward.
//   RatingPrompt       z 34, tag 81111  calls `GameshooterLayer::toWinlayer` or
//                                       `GameResurrection` and removes itself.
//   Pause              z 21, no tag     the factory gives the dialog its HUD; on resume the
//                                       dialog calls `GameshooterLayer::setPauseLayer(nullptr)`
//                                       before removing itself; restart and menu post
//                                       "pause_replay_msg" and "pause_menu_msg".
//   SkillPurchase      z 20, no tag     sells `GlobalData::getBuySkillType`; posts
//                                       "buy_xn_nnn_msg" when it closes and removes itself.
//
// Until a dialog is registered the HUD logs that it would have shown it and goes on.

#include <functional>

namespace engine {
class Node;
}

namespace game {

class GameshooterLayer;

enum class HudDialog { Result, ExtraBubblesOffer, RatingPrompt, Pause, SkillPurchase };
constexpr int kHudDialogCount = 5;

// An open dialog over the HUD that shows the player's coins; the HUD's `refreshGold` tells it
// the coins have changed.
class CoinsDisplay {
public:
    virtual void refreshShow() = 0;

protected:
    ~CoinsDisplay() = default;
};

using HudDialogFactory = std::function<engine::Node*(GameshooterLayer* hud)>;

// An empty factory unregisters the dialog.
void setHudDialogFactory(HudDialog dialog, HudDialogFactory factory);
// Makes the dialog and adds it to `hud` at its z-order and with its tag; none (and a log line)
// when nothing is registered or the factory made none.
engine::Node* addHudDialog(HudDialog dialog, GameshooterLayer* hud);

}  // namespace game
