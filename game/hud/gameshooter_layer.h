#pragma once
// The HUD of a running level (tag 39 on the game scene). It creates the map layer as its first
// child and lays "UI/Game_UI.ExportJson" over it: the level number, the score with its
// three-star bar, the goal picture and counter, the pause button and the three skills; the
// shots-left counter stands on the map layer beside the launcher. Every frame it runs the map
// layer's step and redraws itself from its members. It counts the shots and the goal items and
// awards the stars.
//
// The show of the score (flying labels, combo counters, goal and star flights) and the flow
// of skills, pause and the end of a level are the virtual operations of the last two groups
// below. Here each keeps its plain bookkeeping and leaves the show and the flow to the classes
// that override it; what each does meanwhile is said at its declaration.

#include <box2d/box2d.h>

#include <array>
#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/input/touch.h"
#include "engine/scene/layer.h"
#include "game/core/game_hud.h"

namespace engine {
class Armature;
class DigitLabel;
class PictureWidget;
class ProgressBar;
class Widget;
class WidgetContainer;
}  // namespace engine

namespace game {

class GameshooterScene;
class MapLayer;

class GameshooterLayer : public engine::Layer, public GameHud {
public:
    static constexpr const char* kLayoutFile = "UI/Game_UI.ExportJson";
    static constexpr const char* kStarArmatureFile = "UI/GoalPic/GoalStar/GoalStar.ExportJson";
    static constexpr const char* kStarArmature = "GoalStar";
    static constexpr const char* kShotMessage = "shoot_the_first_bubble";
    static constexpr const char* kResurrectionKey = "GAME_RESURRECTION";

    // Z-orders and tags on this layer that the dialogs and effects share.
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

    // Widget tags.
    static constexpr int kTagPauseButton = 2061;
    static constexpr int kTagSkillButton1 = 2062;   // to 2064: the purchase buttons
    static constexpr int kTagSkillPicture1 = 2067;  // to 2069: the skill pictures

    // The tutorial overlay of the current level (`GuidUi::create`, which registers itself);
    // without one a level's tutorial is logged and skipped.
    using GuideFactory = std::function<engine::Node*()>;
    static void setGuideFactory(GuideFactory factory);

    // Logs the level and the world, builds and initialises the layer; null when the map layer
    // cannot be made (no world).
    static GameshooterLayer* create(int level, GameshooterScene* scene, b2World* world);
    // The game scene builds its HUD with `create` from now on.
    static void useAsGameHud();

    // Takes the skills chosen before the level out of the global game state and clears its
    // free-revival flag.
    GameshooterLayer();
    ~GameshooterLayer() override;
    virtual bool init(int level, GameshooterScene* scene, b2World* world);

    // Construction.
    void initUi();
    void getUiParam();

    // The frame: the map layer's step, the tutorial once the opening scroll is over, a redraw.
    void update(float dt) override;
    void allInited();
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
    int getLaveBubbleNum() const override { return ball_number; }
    bool isGameWin() const override { return is_win; }
    int getGainGoalNum() const override { return gain_goalnum; }
    int getGoalNumber() const override { return goal_number; }
    int getScore() const { return score; }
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
    engine::WidgetContainer* layout() const { return widgets_.layout; }
    engine::DigitLabel* shotsLabel() const { return ball_label; }

    static std::string intToString(int n);

    // Score, sounds and effects. The score itself is kept here; the flying labels, the goal and
    // star flights and the combo show belong to the effects class.
    // Points times the combo (when there is one), twice that with the double-score skill.
    void addScore(int points, engine::Vec2 position, Bubble* bubble) override;
    // The flying label of a score: none here.
    virtual void makeScoreLabel(int points, engine::Vec2 position, int multiplier, bool big) {}
    // A goal item's flight to the goal picture: none here, so items of goal kinds 1 and 2 are
    // only marked (`sureRemoveBubble`), never collected.
    void showRemoveBubble(Bubble* bubble) override {}
    // Star n's flight to its place: none here; the star stays hidden.
    virtual void createStarArm(engine::Armature* arm, int n) {}
    // The combo counters and badges: none here.
    virtual void replaceComboBoneWithLabel() {}
    void musicSwitchBubble() override;
    void musicBubbleRemove() override;
    void musicLightBubbleSpark() override;
    void musicRockRemove() override;
    void musicBlackHoleBlast() override;
    // Also the analytics event of the skill.
    void musicBombExplode() override;
    void musicFlameBubble() override;
    void musicGemBreak() override;
    // The bottom collector's: jar and furball points carry no multiplier.
    void addBigScore(int points, engine::Vec2 position) override;
    void musicBubbleDownToBucket() override;
    void musicMaoRemove() override {}  // silent by design
    void musicCollideMao(MaoQiu* furball) override;
    // The rules': the combo after every settled shot (kept for the points; its counters and
    // badges are the effects class's), and the sounds of shots, walls, jars and the completion.
    void gameComb(int count) override;
    void musicShotNotRemove() override;
    void musicBubbleDropInBlackHole() override {}  // silent by design
    void musicBubbleHitWall() override;
    void musicCollodeBucket() override;
    void musicComplete() override;
    void musicFireEndBubbleSpark() override;
    void musicShotLaveBubble() override;

    // Skills, pause and the end of a level, the control class's. Here: no pause dialog, so the
    // back key does nothing; no collector furballs to add; the skill flags are cleared at every
    // shot; no messages observed; skill and button presses do nothing; a complete goal does not
    // end the level, nor does the rules' verdict once the board rests.
    void keyBackClicked() override {}
    void gameOver() override {}
    void useMaoQiuTool() override {}
    virtual void cleanUseSkillFlag();
    virtual void initAcceptObserMsg() {}
    virtual void mainUseSkillCallback(engine::Widget* sender, engine::TouchPhase phase) {}
    virtual void mainBtCallback(engine::Widget* sender, engine::TouchPhase phase) {}
    // Runs at the end of every `addGainGoalNumber`.
    virtual void checkLevelComplete() {}

protected:
    // The layout's widgets; the required ones are logged when missing.
    struct Widgets {
        engine::WidgetContainer* layout = nullptr;
        engine::Widget* goal = nullptr;  // "main_goal", the top panel
        engine::PictureWidget* goalPic = nullptr;
        engine::ProgressBar* progressBar = nullptr;
        std::array<engine::Widget*, 3> starPlaces{};  // "main_star1_1" ...
        std::array<engine::Widget*, 3> litStars{};    // "main_star1_2" ...
        std::array<engine::PictureWidget*, 3> skillPics{};
        std::array<engine::Widget*, 3> skillNumPics{};
        std::array<engine::Widget*, 3> skillNums{};
        std::array<engine::Widget*, 3> skillButtons{};
        engine::Widget* pauseButton = nullptr;
        engine::Widget* score = nullptr;
        engine::Widget* goalNum = nullptr;
        engine::Widget* level = nullptr;
        engine::Widget* add5Gold = nullptr;   // optional
        engine::Widget* levelText = nullptr;  // optional
    };

    // Shots and goals.
    int ball_number = 0;
    int gain_goalnum = 0;
    int _gain_goalnum = 0;
    int sign_gain_goal = 0;
    bool game_win = false;
    bool is_win = false;
    bool used_gameover = false;
    bool use_complate = false;
    bool used_gameover_but_goalarm_fly = false;
    bool all_inited = false;

    // The level's goal and stars.
    int score = 0;
    int goal_type = 0;
    int goal_number = 0;
    std::string goal_arm_name;
    std::string goal_pic;
    float goal_scal = 0;
    float goal_armscal = 0;
    std::string goal_fly;
    std::string goal_collect;
    float goal_delay = 0.5f;
    std::string goal_static;
    std::string goal_remove;
    int star_score1 = 0, star_score2 = 0, star_score3 = 0;
    bool star_show1 = false, star_show2 = false, star_show3 = false;
    engine::Armature* star_arm1 = nullptr;
    engine::Armature* star_arm2 = nullptr;
    engine::Armature* star_arm3 = nullptr;
    engine::Vec2 star_pos1, star_pos2, star_pos3;
    int star_flying = 0;
    int combo_num = 0;

    // Skills.
    int skill_type1 = 0, skill_type2 = 0, skill_type3 = 0;
    int skill_num1 = 0, skill_num2 = 0, skill_num3 = 0;
    bool use_skill1 = false, use_skill2 = false, use_skill3 = false;
    bool maoqiu_tool = false;
    bool add_bubble_tool = false;
    bool double_score = false;
    bool is_completing = false;

    MapLayer* map_layer = nullptr;
    GameshooterScene* scene = nullptr;
    b2World* world = nullptr;
    engine::Node* pause_layer = nullptr;
    engine::Node* buy_layer = nullptr;
    engine::DigitLabel* ball_label = nullptr;
    float btn_scale = 1.0f;

    Widgets widgets_;

private:
    // Skill button i (0 to 2) and star n (1 to 3) as the operations that treat the three alike
    // see them.
    struct SkillSlot {
        int& type;
        int& num;
        float scale;  // of its picture
    };
    struct StarSlot {
        bool& shown;
        engine::Armature*& arm;
        engine::Vec2& pos;
    };
    SkillSlot skillSlot(int i);
    StarSlot starSlot(int n);

    void findWidgets();
    void showLevel();
    void createStarArmatures();
    void createShotsLabel();
    void showSkillPictures();
    void refreshSkills();
    void showShotsLeft();
    void startStar(int n);
    bool isGoalItem(const Bubble* bubble) const;
};

}  // namespace game
