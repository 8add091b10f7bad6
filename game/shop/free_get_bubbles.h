#pragma once
// The offer of more shots when a level's shots run out before its goal (tag 81111 on the HUD,
// once per level): three more shots for watching a rewarded video, or for 10 coins with more
// than 9; the coins button opens the coin shop over it; closing it leads to the result screen.
// Its work on the level goes through the HUD of the running game scene.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/input/touch.h"
#include "game/hud/hud_dialogs.h"
#include "game/shop/store_dialog.h"

namespace engine {
class DigitLabelWidget;
class Ref;
class Widget;
}  // namespace engine

namespace game {

class GameshooterLayer;

class FreeGetBubbles : public StoreDialog, public CoinsDisplay {
public:
    static constexpr const char* kLayoutFile = "UI/Reborn_UI.ExportJson";
    static constexpr int kTagFree = 3001;   // "btn_free": a video
    static constexpr int kTagClose = 3007;  // "btn_close": the result screen
    static constexpr int kTagBuy = 3008;    // "reborn_btn_buy": coins
    static constexpr int kTagCoins = 3010;  // "btn_coins": the coin shop
    static constexpr int kZLayout = 38;
    // Ahead of the HUD's buttons, behind a coin shop.
    static constexpr int kTouchPriority = -1270;
    static constexpr int kPrice = 10;
    // The coin shop on the HUD.
    static constexpr int kTagShop = 1111;
    static constexpr int kZShop = 23;

    static FreeGetBubbles* create();
    bool init();
    // The HUD makes the offer with `create` from now on.
    static void useAsExtraBubblesOffer();

    void FreeGetBubblesBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    // The action of the released button, by its tag.
    void normalCallback(engine::Widget* widget);
    // The coins, and which offers they allow; also when the HUD's coins change.
    void refreshShow() override;
    // A shop message: the offer shows again, with the coins as they are now.
    void add3LayerHade(engine::Ref* sender);

    void onExit() override;

private:
    // The HUD of the running level, or null.
    static GameshooterLayer* runningHud();
    void toResult();
    void openShop();

    engine::Widget* freeButton_ = nullptr;
    engine::Widget* buyButton_ = nullptr;
    engine::DigitLabelWidget* coinsLabel_ = nullptr;
};

}  // namespace game
