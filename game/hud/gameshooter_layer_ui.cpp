// The HUD's layout: building it, the level's parameters and the redraw of every frame.

#include <algorithm>

#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/notification_center.h"
#include "engine/scene/labels.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/picture_widget.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/widget_container.h"
#include "game/core/map_layer.h"
#include "game/core/world_tags.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/level_data.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_look.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"

namespace game {

namespace {

// Asked before the game scene, so a tap on a HUD button never fires a shot.
constexpr int kLayoutTouchPriority = -1;
// Shots added by the pre-level skill.
constexpr int kAddBubbleToolShots = 5;

std::string skillName(int i, const char* suffix) {
    return "main_skill" + std::to_string(i + 1) + suffix;
}

std::string starName(int n, const char* suffix) {
    return "main_star" + std::to_string(n) + suffix;
}

// A widget of the layout of kind T; missing required ones and ones of another kind are logged.
template <class T>
T* findOfKind(const engine::WidgetContainer* layout, const std::string& name, bool required) {
    engine::Widget* widget = layout->findWidget(name);
    if (!widget) {
        if (required) engine::Log::write("hud: the layout has no widget \"%s\"", name.c_str());
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(widget);
    if (!typed) engine::Log::write("hud: widget \"%s\" is of the wrong kind", name.c_str());
    return typed;
}

// A digit label or a text label.
engine::Widget* findLabel(const engine::WidgetContainer* layout, const std::string& name,
                          bool required) {
    engine::Widget* widget = findOfKind<engine::Widget>(layout, name, required);
    if (widget && !dynamic_cast<engine::DigitLabelWidget*>(widget) &&
        !dynamic_cast<engine::TextLabelWidget*>(widget)) {
        engine::Log::write("hud: widget \"%s\" is not a label", name.c_str());
        return nullptr;
    }
    return widget;
}

void setLabelText(engine::Widget* label, const std::string& text) {
    if (auto* digits = dynamic_cast<engine::DigitLabelWidget*>(label)) {
        digits->setText(text);
    } else if (auto* words = dynamic_cast<engine::TextLabelWidget*>(label)) {
        words->setText(text);
    }
}

void setShown(engine::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

// Column 2 of the last catalogue row with the key.
template <class Record>
std::string lastArmatureName(const std::vector<Record>& rows, const std::string& key) {
    std::string name;
    for (const Record& row : rows) {
        if (row.key == key) name = row.armName;
    }
    return name;
}

std::string goalArmatureName(int goalType, const std::string& key) {
    switch (goalType) {
        case 0:
            return lastArmatureName(DownData::SharedDownDate()->GetDownDate(), key);
        case 1:
        case 2:
            return lastArmatureName(BubbleData::SharedBubbleDate()->GetBubbleDate(), key);
        default:
            return "";
    }
}

}  // namespace

GameshooterLayer::SkillSlot GameshooterLayer::skillSlot(int i) {
    const SKILLCHOICE& choice = UiConfig::getInstance()->mainskill;
    switch (i) {
        case 0:
            return {skill_type1, skill_num1, use_skill1, choice.fscal};
        case 1:
            return {skill_type2, skill_num2, use_skill2, choice.sscal};
        default:
            return {skill_type3, skill_num3, use_skill3, choice.tscal};
    }
}

GameshooterLayer::StarSlot GameshooterLayer::starSlot(int n) {
    switch (n) {
        case 1:
            return {star_show1, star_arm1, star_pos1};
        case 2:
            return {star_show2, star_arm2, star_pos2};
        default:
            return {star_show3, star_arm3, star_pos3};
    }
}

void GameshooterLayer::initUi() {
    OpJni::hiddenBanner();

    // Without its file (the reader says why) the HUD still runs, with nothing to show.
    widgets_.layout = engine::LayoutReader::shared().load(kLayoutFile);
    if (!widgets_.layout) widgets_.layout = engine::WidgetContainer::create();
    widgets_.layout->setTouchPriority(kLayoutTouchPriority);
    addChild(widgets_.layout, kZLayout);
    findWidgets();

    showLevel();
    createStarArmatures();
    createShotsLabel();
    const UiConfig& config = *UiConfig::getInstance();
    const int level = UserData::sharedUserData()->curLevel;
    if (auto* text = dynamic_cast<engine::TextLabelWidget*>(widgets_.levelText)) {
        const MAINLVPARAM& look = config.mainlvparam;
        text->setFont(look.fonttype);
        text->setFontSize(static_cast<float>(look.fontsize));
        text->setTextColor(colourOf(look.colorr, look.colorg, look.colorb));
    }
    setLabelText(widgets_.levelText, "LV." + intToString(level));
    setLabelText(widgets_.add5Gold, intToString(config.mainadd5.goldnumber));

    replaceComboBoneWithLabel();
    getUiParam();
    initAcceptObserMsg();
    refreshShow();
}

void GameshooterLayer::findWidgets() {
    const engine::WidgetContainer* layout = widgets_.layout;
    widgets_.goal = findOfKind<engine::Widget>(layout, "main_goal", true);
    widgets_.goalPic = findOfKind<engine::PictureWidget>(layout, "main_goal_pic", true);
    widgets_.progressBar = findOfKind<engine::ProgressBar>(layout, "main_progress_bar", true);
    for (int n = 1; n <= 3; ++n) {
        widgets_.starPlaces[n - 1] = findOfKind<engine::Widget>(layout, starName(n, "_1"), true);
        widgets_.litStars[n - 1] = findOfKind<engine::Widget>(layout, starName(n, "_2"), true);
        setShown(widgets_.litStars[n - 1], false);
    }
    for (int i = 0; i < 3; ++i) {
        engine::PictureWidget* picture =
            findOfKind<engine::PictureWidget>(layout, skillName(i, "_pic"), true);
        if (picture) {
            picture->setTag(kTagSkillPicture1 + i);
            picture->setTouchEnabled(true);
            picture->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
                mainUseSkillCallback(sender, phase);
            });
        }
        widgets_.skillPics[i] = picture;
        widgets_.skillNumPics[i] =
            findOfKind<engine::Widget>(layout, skillName(i, "num_pic"), true);
        widgets_.skillNums[i] = findLabel(layout, skillName(i, "_num"), true);
        widgets_.skillButtons[i] = findOfKind<engine::Widget>(layout, skillName(i, "_bt"), true);
    }
    widgets_.pauseButton = findOfKind<engine::Widget>(layout, "main_pause_bt", true);
    const int buttonTags[] = {kTagPauseButton, kTagSkillButton1, kTagSkillButton1 + 1,
                              kTagSkillButton1 + 2};
    engine::Widget* buttons[] = {widgets_.pauseButton, widgets_.skillButtons[0],
                                 widgets_.skillButtons[1], widgets_.skillButtons[2]};
    for (int b = 0; b < 4; ++b) {
        if (!buttons[b]) continue;
        buttons[b]->setTag(buttonTags[b]);
        buttons[b]->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
            mainBtCallback(sender, phase);
        });
    }
    widgets_.score = findLabel(layout, "main_score", true);
    widgets_.goalNum = findLabel(layout, "AtlasLabel_num", true);
    widgets_.level = findLabel(layout, "AtlasLabel_level", true);
    widgets_.add5Gold = findLabel(layout, "add5_cornnumber", false);
    widgets_.levelText = findLabel(layout, "main_level_l", false);
}

void GameshooterLayer::showLevel() {
    setLabelText(widgets_.level, intToString(UserData::sharedUserData()->curLevel));
}

void GameshooterLayer::createStarArmatures() {
    engine::ArmatureStore::shared().addFile(kStarArmatureFile);
    for (int n = 1; n <= 3; ++n) {
        StarSlot star = starSlot(n);
        engine::Widget* place = widgets_.starPlaces[n - 1];
        engine::Armature* arm = place ? engine::Armature::create(kStarArmature) : nullptr;
        star.pos = getStarPosition(n);
        star.arm = arm;
        if (!arm) continue;
        arm->setPosition(star.pos);
        arm->setVisible(false);
        place->addChild(arm);
    }
}

void GameshooterLayer::createShotsLabel() {
    const LAVEBUBBLEPARAM& look = UiConfig::getInstance()->lavebubbleparam;
    ball_label = engine::DigitLabel::create("0 ", look.atlaspng, look.width, look.height, '0');
    ball_label->setAnchorPoint({0.5f, 0.5f});
    ball_label->setPosition(map_layer->getReadyPos(10));
    ball_label->setScale(look.scal);
    map_layer->addChild(ball_label, kZReadyBubble);
}

void GameshooterLayer::getUiParam() {
    const UiConfig& config = *UiConfig::getInstance();
    skill_type1 = config.mainskill.first;
    skill_type2 = config.mainskill.second;
    skill_type3 = config.mainskill.three;
    showSkillPictures();

    const LevelData& level = *LevelData::getInstance();
    for (const GOALMAP& look : config.goalmaps) {
        if (look.key != level.goalKey) continue;
        goal_pic = look.picpath;
        goal_scal = look.scal;
        goal_armscal = look.armscal;
        goal_delay = look.delay;
        goal_static = look.static_;
        goal_fly = look.fly;
        goal_collect = look.collect;
        goal_remove = look.remove;
        break;
    }
    goal_type = level.goalType;
    goal_arm_name = goalArmatureName(goal_type, level.goalKey);
    goal_number = level.goalNumber;
    star_score1 = level.star1;
    star_score2 = level.star2;
    star_score3 = level.star3;
    // The gift box's bubbles belong to this level alone: left in place they would be given
    // again to every later level that opens without a gift box.
    GlobalData* global = GlobalData::sharedGlobalData();
    ball_number =
        level.ballNumber + global->getGiftBubbleNum() + (add_bubble_tool ? kAddBubbleToolShots : 0);
    global->setGiftBubbleNum(0);
}

void GameshooterLayer::showSkillPictures() {
    const std::vector<SKILLITEMS>& offers = UiConfig::getInstance()->skillitems;
    for (int i = 0; i < 3; ++i) {
        engine::PictureWidget* picture = widgets_.skillPics[i];
        if (!picture) continue;
        const SkillSlot skill = skillSlot(i);
        if (skill.type < 0 || skill.type >= static_cast<int>(offers.size())) {
            engine::Log::write("hud: skill button %d has skill type %d, which nothing offers",
                               i + 1, skill.type);
            continue;
        }
        picture->setPicture(offers[skill.type].param[0].picpath);
        picture->setScale(skill.scale);
    }
}

// The redraw.

void GameshooterLayer::refreshShow() {
    setScoreString(score);
    setStarShow();
    setGoalState();
    if (engine::PictureWidget* picture = widgets_.goalPic) {
        // An empty goal picture shows nothing.
        picture->setVisible(!goal_pic.empty());
        if (!goal_pic.empty() && picture->picture() != goal_pic) picture->setPicture(goal_pic);
        picture->setScale(goal_scal);
    }
    refreshSkills();
    showShotsLeft();
}

void GameshooterLayer::setScoreString(int n) {
    setLabelText(widgets_.score, intToString(n));
}

void GameshooterLayer::setGoalState() {
    setLabelText(widgets_.goalNum, intToString(gain_goalnum) + ":" + intToString(goal_number));
}

void GameshooterLayer::refreshSkills() {
    GlobalData* global = GlobalData::sharedGlobalData();
    for (int i = 0; i < 3; ++i) {
        SkillSlot skill = skillSlot(i);
        skill.num = std::max(0, global->GetXXSkillNum(skill.type));
        setLabelText(widgets_.skillNums[i], intToString(skill.num));
        setShown(widgets_.skillNums[i], skill.num > 0);
        setShown(widgets_.skillNumPics[i], skill.num > 0);
        // With none left the button offers the skill for sale.
        if (engine::Widget* button = widgets_.skillButtons[i]) {
            button->setVisible(skill.num == 0);
            button->setEnabled(skill.num == 0);
        }
    }
}

void GameshooterLayer::showShotsLeft() {
    ball_label->setText(intToString(ball_number));
}

// Stars.

void GameshooterLayer::startStar(int n) {
    StarSlot star = starSlot(n);
    star.shown = true;
    createStarArm(star.arm);
}

void GameshooterLayer::setStarShow() {
    // Star 3 and one of the lower two may start in one frame; a star left behind starts later.
    if (score >= star_score3 && !star_show3) startStar(3);
    if (score >= star_score2 && !star_show2) {
        startStar(2);
    } else if (score >= star_score1 && !star_show1) {
        startStar(1);
    }
    if (widgets_.progressBar) widgets_.progressBar->setPercent(starProgressPercent());
}

engine::Vec2 GameshooterLayer::getStarPosition(int n) const {
    const engine::Vec2 below(0, -engine::Director::shared().visibleSize().height / 2);
    if (n < 1 || n > 3 || !widgets_.starPlaces[n - 1]) return below;
    const engine::Widget* place = widgets_.starPlaces[n - 1];
    const engine::Node* frame = place->parent();
    for (int up = 1; frame && up < 3; ++up) frame = frame->parent();
    const engine::Vec2 world =
        frame ? frame->convertToWorldSpace(place->position()) : place->position();
    return below - world;
}

engine::Size GameshooterLayer::getUpPannelSize() const {
    return widgets_.goal ? widgets_.goal->contentSize() : engine::Size();
}

// Shots.

void GameshooterLayer::reduceBubble(int n) {
    checkGameCollect();
    cleanUseSkillFlag();
    engine::NotificationCenter::shared().post(kShotMessage);
    SoundControl::sharedSoundControl()->playEffect("shoot");

    ball_number -= n;
    showShotsLeft();
    // The first band above the shots left colours the counter; past every band it stays.
    for (const LAVEBUBBLECOLOR& band : UiConfig::getInstance()->lavebubblecolor) {
        if (band.num <= ball_number) continue;
        ball_label->setColor(colourOf(band.colorr, band.colorg, band.colorb));
        ball_label->setScaleX(band.scalx);
        ball_label->setScaleY(band.scaly);
        break;
    }
}

}  // namespace game
