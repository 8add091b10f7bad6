#pragma once
// The HUD of a running level (tag 39 on the game scene). It creates the map layer as its first
// child and lays "UI/Game_UI.ExportJson" over it: the level number, the score with its
// three-star bar, the goal picture and counter, the pause button and the three skills; the
// shots-left counter stands on the map layer beside the launcher. Every frame it runs the map
// layer's step and redraws itself from its members. It counts the shots and the goal items and
// awards the stars.
//
// Its operations are the entry points that the scene, the map layer, the rules and the dialogs
// call; the state and the work behind them are in one part per role: the score and stars
// (hud_score.h), the goal (hud_goals.h), the skills (hud_skills.h), the show of a shot's effects
// (hud_effects.h), the shots left (hud_shots.h), the end of the level (hud_level_end.h), the
// revivals after a loss (hud_revival.h), the buttons and the back key (hud_buttons.h), the
// dialogs' messages (hud_messages.h), the level's number (hud_labels.h), the sounds
// (hud_sounds.h) and the tutorial overlay (hud_guide.h). The layer builds them, hands each what
// it needs and relays between them; where a part does all the work of an entry point, the entry
// point here is a one-line forward. The dialogs it opens come from the factories of
// hud_dialogs.h, the ways out of the level from hud_navigation.h.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <box2d/box2d.h>

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/scene/layer.h"
#include "game/core/game_hud.h"
#include "game/hud/combo_records.h"
#include "game/hud/hud_buttons.h"
#include "game/hud/hud_effects.h"
#include "game/hud/hud_goals.h"
#include "game/hud/hud_guide.h"
#include "game/hud/hud_labels.h"
#include "game/hud/hud_level_end.h"
#include "game/hud/hud_messages.h"
#include "game/hud/hud_revival.h"
#include "game/hud/hud_score.h"
#include "game/hud/hud_shots.h"
#include "game/hud/hud_skills.h"
#include "game/hud/hud_sounds.h"
#include "game/platform/host_callbacks.h"

namespace engine {
class Armature;
class DigitLabel;
class Widget;
class WidgetContainer;
}  // namespace engine

namespace game {

class GameshooterScene;
class MapLayer;

class GameshooterLayer : public engine::Layer, public GameHud, public VideoRevival {
public:
    static constexpr const char* kLayoutFile = "UI/Game_UI.ExportJson";
    static constexpr const char* kStarArmatureFile = "UI/GoalPic/GoalStar/GoalStar.ExportJson";
    static constexpr const char* kStarArmature = "GoalStar";
    static constexpr const char* kShotMessage = "shoot_the_first_bubble";
    static constexpr const char* kResurrectionKey = "GAME_RESURRECTION";
    // What the dialogs post.
    static constexpr const char* kBuyClosedMessage = "buy_xn_nnn_msg";
    static constexpr const char* kPauseReplayMessage = "pause_replay_msg";
    static constexpr const char* kPauseMenuMessage = "pause_menu_msg";
    static constexpr const char* kResultMenuMessage = "result_menu_msg";
    static constexpr const char* kResultReplayMessage = "result_replay_msg";
    static constexpr const char* kResultNextMessage = "result_next_msg";

    // Z-orders and tags on this layer that the dialogs and effects share.
    // Over the map layer, under the layout: the background above the field on a tall screen.
    static constexpr int kZFieldCover = 10;
    static constexpr int kZLayout = 11;
    static constexpr int kZBuyDialog = 20;
    static constexpr int kZPauseDialog = 21;
    static constexpr int kZFlying = 33;
    static constexpr int kZResult = 34;
    static constexpr int kTagResult = 7777;
    static constexpr int kTagOffer = 81111;
    static constexpr int kTagShop = 1111;
    static constexpr int kZGuide = 100;
    static constexpr int kTagGuide = 888999;

    // The tutorial overlay of the current level and what it reads ahead (hud_guide.h).
    static void setGuideFactory(HudGuide::Factory factory,
                                std::function<void()> readAhead = nullptr) {
        HudGuide::setFactory(std::move(factory), std::move(readAhead));
    }

    // Logs the level and the world, builds and initialises the layer; null when the map layer
    // cannot be made (no world).
    static GameshooterLayer* create(int level, GameshooterScene* scene, b2World* world);
    // The game scene builds its HUD with `create` from now on.
    static void useAsGameHud();

    // Takes the skills chosen before the level out of the global game state (`HudSkills`) and
    // clears its free-revival flag.
    GameshooterLayer();
    ~GameshooterLayer() override;
    virtual bool init(int level, GameshooterScene* scene, b2World* world);

    // Construction.
    void initUi();
    void getUiParam();

    // The frame: the map layer's step, the tutorial once the opening scroll is over, a redraw.
    void update(float dt) override;
    // The opening scroll is over: the tutorial shows.
    void allInited() { HudGuide::show(this); }
    void refreshShow();
    void setScoreString(int n);
    void setGoalState();

    // Stars.
    void setStarShow();
    int getStarNum() const;
    // Where star n's armature starts, in its place's space: below the screen. (0, -H/2) for
    // any n but 1, 2, 3.
    engine::Vec2 getStarPosition(int n) const;
    // The bar's fill for a score, in whole percent: three thirds of 33 and 100 at star 3.
    int starProgressPercent() const;

    // Goals.
    void sureRemoveBubble(Bubble* bubble) override;
    void checkGameCollect(float dt = 0);
    void addGainGoalNumber(int n);
    void popStarNumber() override;

    // Shots.
    void reduceBubble(int n) override;
    int getLaveBubbleNum() const override { return shots.left; }
    bool isGameWin() const override { return goals.progress.allMarked; }
    int getGainGoalNum() const override { return goals.progress.collected; }
    int getGoalNumber() const override { return goals.progress.needed; }
    // Marked, flown and collected: a bot weighing shots reads how far each one took the goal.
    const GoalProgress& goalProgress() const { return goals.progress; }
    int getScore() const { return scoring.score; }
    // The size of the top panel ("main_goal"); zero without one.
    engine::Size getUpPannelSize() const override;

    // Touches come from the game scene and go to the map layer unchanged.
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    // Stops observing messages and empties the layout and picture caches.
    void onExit() override;

    engine::Layer* hudLayer() override { return this; }
    MapLayer* mapLayer() const { return map_layer; }
    engine::WidgetContainer* layout() const { return layout_; }
    engine::DigitLabel* shotsLabel() const { return shots.label; }

    // Score. Points of a removed bubble times the combo (when there is one), twice that with
    // the double-score skill; the collector's jar and furball points carry no multiplier. Both
    // fly a label.
    void addScore(int points, engine::Vec2 position, Bubble* bubble) override;
    void addBigScore(int points, engine::Vec2 position) override;
    // A label of the points rising from a map-layer position and fading, in the look of the
    // first band (of the big or the ordinary bands) whose bound is at least the points, or of
    // the last band.
    void makeScoreLabel(int points, engine::Vec2 position, bool big);

    // Combo. The counters and badges of the configuration, built once at construction.
    void replaceComboBoneWithLabel();
    // After every settled shot: the combo count kept by the rules drives the counters and
    // badges; "5combo" sounds at exactly 5.
    void gameComb(int comboCount) override;
    const std::vector<COMBOFONTWITHHIT>& comboFonts() const { return effects.comboFonts; }
    const std::vector<COMBOARMWITHHIT>& comboArms() const { return effects.comboArms; }

    // Flights. A removed goal item flies to the goal picture (bubbles and gems count when they
    // land); an earned star flies from below the screen to its place.
    void showRemoveBubble(Bubble* bubble) override;
    // The goal picture's centre on the screen.
    engine::Vec2 getTargetPosition() const;
    void createStarArm(engine::Armature* arm);

    // Sounds: the sounds part plays them (hud_sounds.h).
    void musicSwitchBubble() override { sounds.musicSwitchBubble(); }
    void musicBubbleRemove() override { sounds.musicBubbleRemove(); }
    void musicLightBubbleSpark() override { sounds.musicLightBubbleSpark(); }
    void musicRockRemove() override { sounds.musicRockRemove(); }
    void musicBlackHoleBlast() override { sounds.musicBlackHoleBlast(); }
    void musicBombExplode() override { sounds.musicBombExplode(); }
    void musicFlameBubble() override { sounds.musicFlameBubble(); }
    void musicGemBreak() override { sounds.musicGemBreak(); }
    void musicBubbleDownToBucket() override { sounds.musicBubbleDownToBucket(); }
    void musicCollideMao(MaoQiu* furball) override { sounds.musicCollideMao(furball); }
    void musicShotNotRemove() override { sounds.musicShotNotRemove(); }
    void musicBubbleHitWall() override { sounds.musicBubbleHitWall(); }
    void musicCollodeBucket() override { sounds.musicCollodeBucket(); }
    void musicComplete() override { sounds.musicComplete(); }
    void musicFireEndBubbleSpark() override { sounds.musicFireEndBubbleSpark(); }
    void musicShotLaveBubble() override { sounds.musicShotLaveBubble(); }
    void musicMaoRemove() override { sounds.musicMaoRemove(); }
    void musicBubbleDropInBlackHole() override { sounds.musicBubbleDropInBlackHole(); }

    // Skills. Choosing skills for the next shot pays for them at once and gives back the ones
    // chosen before; firing (`reduceBubble`) clears the choice without giving anything back.
    void changeUseSkillFlag(bool bomb, bool fireball, bool rainbow);
    void cleanUseSkillFlag();
    // The furball skill chosen before the level: two furballs in the collector.
    void useMaoQiuTool() override;

    // The end of a level. The rules call `gameOver` when the board rests after the last shot or
    // after the bonus throws: the bottom objects are recounted first (one that completes the
    // goal starts the completion, whose end gives the verdict), then a loss offers more shots
    // once, a win saves the result; either way the global game state keeps the outcome for the
    // screens that follow.
    void gameOver() override;
    // Raises the stored score and stars of the current level, never lowers them, and unlocks
    // the next level when this was the highest one open and a file for the next one exists.
    void saveData(int stars);
    // The offer of more shots after a loss: once per level, the offer or the rating prompt;
    // after that (when `show`) the result screen.
    void setAddBubblePannelVisible(bool show);
    // A closing screen has been asked for (and shown, when one is registered): the verdict is
    // in the global game state.
    bool getEndScreenAsked() const { return levelEnd.endScreenAsked; }

    // The buttons and the back key (hud_buttons.h).
    void mainUseSkillCallback(engine::Widget* sender, engine::TouchPhase phase) {
        buttons.mainUseSkillCallback(sender, phase);
    }
    void mainBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
        buttons.mainBtCallback(sender, phase);
    }
    void keyBackClicked() override { buttons.keyBackClicked(); }
    void addBuyUi(int skillType) { buttons.addBuyUi(skillType); }
    // The purchase dialog has closed ("buy_xn_nnn_msg").
    void redisplayMainUi(engine::Ref*) { buttons.redisplayMainUi(); }
    // The pause dialog clears itself here when it resumes the level.
    engine::Node* getPauseLayer() const { return buttons.getPauseLayer(); }
    void setPauseLayer(engine::Node* dialog) { buttons.setPauseLayer(dialog); }

    // Revivals after a loss (hud_revival.h).
    void add3Bubble(bool free) { revival.add3Bubble(free); }
    void GameResurrection(engine::Ref*) { revival.GameResurrection(); }
    void lateGameResurrection() override { revival.lateGameResurrection(); }
    void refreshGold() { revival.refreshGold(); }
    // The result screen (tag 7777), from the rating prompt.
    void toWinlayer() { levelEnd.addDialog(HudDialog::Result); }

protected:
    // The parts, one per role.
    HudScore scoring;
    HudGoals goals;
    HudSkills skills;
    HudEffects effects;
    HudShots shots;
    HudLevelEnd levelEnd;
    HudSounds sounds;
    HudButtons buttons;
    HudRevival revival;
    HudMessages messages;
    HudLabels labels;

    MapLayer* map_layer = nullptr;
    GameshooterScene* scene = nullptr;
    b2World* world = nullptr;

private:
    void findWidgets();
    // A map-layer position on this layer: the field is centred on a wide screen.
    engine::Vec2 fieldToHud(engine::Vec2 position) const;
    // A goal item has landed on the goal picture.
    void moveCallback(engine::Armature* arm);

    engine::WidgetContainer* layout_ = nullptr;
    bool all_inited = false;
};

}  // namespace game
