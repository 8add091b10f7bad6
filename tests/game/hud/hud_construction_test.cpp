// Building the HUD: the layout and its widgets, the counter on the map layer, the level's
// parameters and the skills taken from the global game state.

#include "engine/armature/armature.h"
#include "engine/scene/labels.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/picture_widget.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::Vec2;

// Builds the scene directly and not through start(), because the fixture's hud is a RecordingHud
// while this test wants the real layer.
TEST_F(HudScenario, TheRealHudBuildsFromTheGameLayout) {
    GameshooterLayer::useAsGameHud();
    // Both values are set to something other than what a new level should have, so the checks
    // further down prove that building the HUD resets them.
    engine::SettingsStore::shared().setInt(GameshooterLayer::kResurrectionKey, 4);
    GlobalData::sharedGlobalData()->setfreeFuhuo(true);
    // Debug lines are captured as well, so the zero counts below cover those too.
    engine::LogCapture log(engine::LogCapture::kWithDebugLines);
    UserData::sharedUserData()->curLevel = 1;
    game = GameshooterScene::create();
    ASSERT_NE(game, nullptr);
    auto* real = dynamic_cast<GameshooterLayer*>(game->hudLayer());
    ASSERT_NE(real, nullptr);
    // Matches only the start of the line, since the address after it differs from run to run.
    EXPECT_EQ(log.count("tttttt.....1 world 0x"), 1);
    EXPECT_EQ(log.count("hud:"), 0);
    EXPECT_EQ(log.count("layout"), 0);

    EXPECT_EQ(real->tag(), kTagHud);
    EXPECT_EQ(real->children().front(), real->mapLayer());
    EXPECT_EQ(real->mapLayer()->hud(), real);
    EXPECT_EQ(real->layout()->parent(), real);
    EXPECT_EQ(real->layout()->zOrder(), GameshooterLayer::kZLayout);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::SettingsStore::shared().getInt(GameshooterLayer::kResurrectionKey, -1), 0);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getfreeFuhuo());
    // The top panel bounds the aim guide and the scrolling.
    EXPECT_EQ(real->getUpPannelSize(), engine::Size(720, 170));
}

// Tags, touch and starting texts are checked by widget name, so renaming a widget in the layout
// shows up here.
TEST_F(HudScenario, EveryWidgetIsFoundTaggedAndSetUp) {
    start(1);
    struct Tagged {
        const char* name;
        int tag;
    } tagged[] = {{"main_pause_bt", 2061},  {"main_skill1_bt", 2062},  {"main_skill2_bt", 2063},
                  {"main_skill3_bt", 2064}, {"main_skill1_pic", 2067}, {"main_skill2_pic", 2068},
                  {"main_skill3_pic", 2069}};
    for (const Tagged& t : tagged) {
        SCOPED_TRACE(t.name);
        engine::Widget* found = widget(t.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->tag(), t.tag);
        EXPECT_TRUE(found->isTouchEnabled());
    }
    for (const char* name :
         {"main_progress_bar", "main_goal", "main_goal_pic", "main_skill1num_pic",
          "main_skill2num_pic", "main_skill3num_pic", "main_score", "AtlasLabel_num",
          "main_skill1_num", "main_skill2_num", "main_skill3_num", "AtlasLabel_level",
          "add5_cornnumber", "main_level_l", "main_star1_1", "main_star2_1", "main_star3_1"}) {
        EXPECT_NE(widget(name), nullptr) << name;
    }
    // The second picture of each star has to exist from the start but stay hidden, as no star is
    // earned yet.
    for (const char* lit : {"main_star1_2", "main_star2_2", "main_star3_2"}) {
        ASSERT_NE(widget(lit), nullptr) << lit;
        EXPECT_FALSE(widget(lit)->isVisible()) << lit;
    }

    EXPECT_EQ(widget<engine::DigitLabelWidget>("AtlasLabel_level")->text(), "1");
    EXPECT_EQ(widget<engine::DigitLabelWidget>("add5_cornnumber")->text(), "60");
    auto* levelText = widget<engine::TextLabelWidget>("main_level_l");
    ASSERT_NE(levelText, nullptr);
    EXPECT_EQ(levelText->text(), "LV.1");
    EXPECT_EQ(levelText->font(), "fonts/level.ttf");
    EXPECT_FLOAT_EQ(levelText->fontSize(), 32);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(levelText->textColor(), (engine::Color3{250, 240, 10}));

    // The shots-left counter stands on the map layer in ready slot 10.
    engine::DigitLabel* shots = hud->shotsLabel();
    ASSERT_NE(shots, nullptr);
    EXPECT_EQ(shots->parent(), map);
    EXPECT_EQ(shots->position(), map->getReadyPos(ReadySlot::ShotsLeft));
    EXPECT_FLOAT_EQ(shots->scale(), 1.2f);
    EXPECT_EQ(shots->sheet(), "Font/shots_left.png");
    EXPECT_EQ(shots->text(), "25");

    // Skill pictures show the first offer of their skill, at the configured scales.
    const char* pictures[] = {"UI/Skill/skill_zhadan.png", "UI/Skill/skill_fireball.png",
                              "UI/Skill/skill_caiqiu.png"};
    const float scales[] = {1.0f, 0.9f, 0.8f};
    // The widget names count from 1 and the arrays from 0: i = 2 checks main_skill3_pic against
    // the third picture and scale 0.8.
    for (int i = 0; i < 3; ++i) {
        auto* picture =
            widget<engine::PictureWidget>("main_skill" + std::to_string(i + 1) + "_pic");
        EXPECT_EQ(picture->picture(), pictures[i]);
        EXPECT_FLOAT_EQ(picture->scale(), scales[i]);
    }
}

TEST_F(HudScenario, StarsStartBelowTheScreenInsideTheirPlaces) {
    start(1);
    engine::Armature* arms[] = {hud->scoring.star[0].arm, hud->scoring.star[1].arm,
                                hud->scoring.star[2].arm};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        engine::Widget* place = widget("main_star" + std::to_string(n) + "_1");
        const Vec2 start = hud->getStarPosition(n);
        // A star is a child of its place, so its start is the common screen point minus the
        // place's own origin. For a place at (200, 1100) that is (-200, -1740), which converts
        // back to (0, -640).
        EXPECT_EQ(start, Vec2(0, -640) - place->convertToWorldSpace({}));
        ASSERT_NE(arms[n - 1], nullptr);
        EXPECT_EQ(arms[n - 1]->armatureName(), "GoalStar");
        EXPECT_EQ(arms[n - 1]->parent(), place);
        EXPECT_EQ(arms[n - 1]->position(), start);
        EXPECT_FALSE(arms[n - 1]->isVisible());
        // So the armature starts at the same screen point for every star.
        EXPECT_EQ(place->convertToWorldSpace(start), Vec2(0, -640));
    }
    // Numbers outside 1 to 3 have no place, so nothing is subtracted and the screen point comes
    // back as it is.
    for (int n : {0, 4, -1}) EXPECT_EQ(hud->getStarPosition(n), Vec2(0, -640)) << n;
}

// Each round renames one widget in the layout file, starts the level and then puts the name back,
// so that just one widget is missing at a time.
TEST_F(HudScenario, OptionalLabelsMayBeMissingButRequiredWidgetsAreReported) {
    struct Case {
        const char* widget;
        bool required;
    } cases[] = {{"main_level_l", false},
                 {"add5_cornnumber", false},
                 {"main_pause_bt", true},
                 {"main_skill2num_pic", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        // The quotes are part of the search text, so a longer name that merely contains this one
        // is not changed.
        editLayout(std::string("\"") + c.widget + "\"", "\"renamed\"");
        // The reader keeps layouts it has loaded. Without the purge a later round would get the
        // layout of an earlier one.
        engine::LayoutReader::shared().purgeCache();
        engine::LogCapture log;
        start(1, 3);
        EXPECT_EQ(log.count(std::string("hud: the layout has no widget \"") + c.widget + "\""),
                  c.required ? 1 : 0);
        // Counting all HUD lines as well shows that the missing widget causes no further
        // complaint.
        EXPECT_EQ(log.count("hud:"), c.required ? 1 : 0);
        // Everything else still works.
        EXPECT_EQ(widget<engine::DigitLabelWidget>("AtlasLabel_num")->text(), "0:5");
        game->removeFromParent();
        editLayout("\"renamed\"", std::string("\"") + c.widget + "\"");
    }
}

TEST_F(HudScenario, WithoutItsLayoutTheHudStillRunsTheLevel) {
    content.remove(GameshooterLayer::kLayoutFile);
    engine::LogCapture log;
    start(1);
    // One line for each required widget. The previous tests name 27 widgets, and two of them,
    // main_level_l and add5_cornnumber, may be missing without a report, which leaves 25.
    EXPECT_EQ(log.count("hud: the layout has no widget"), 25);
    EXPECT_EQ(hud->getUpPannelSize(), engine::Size());
    ASSERT_TRUE(runUntilReady());
    hud->reduceBubble(1);
    runner.runFrame();
    // The counter stands on the map layer and not in the layout, so it still goes from 25 to 24.
    EXPECT_EQ(hud->shotsLabel()->text(), "24");
}

TEST_F(HudScenario, PreLevelSkillsAreTakenOnceFromTheGlobalState) {
    GlobalData::sharedGlobalData()->setSlectedUiSkill(true, false, true);
    start(1);
    EXPECT_TRUE(hud->skills.preLevel.furballs);
    EXPECT_FALSE(hud->skills.preLevel.extraShots);
    EXPECT_TRUE(hud->skills.preLevel.doubleScore);
    // All three start as true, so the check below passes only if the getter overwrites them with
    // cleared choices.
    bool first = true, second = true, third = true;
    GlobalData::sharedGlobalData()->getSlectedUiSkill(first, second, third);
    // Building the level uses the choices up; otherwise the next level would get the same skills
    // again.
    EXPECT_FALSE(first || second || third);
}

// Level 1 has 25 shots of its own. Gifts and the skill's five are added independently: 25 + 3 + 5
// = 33.
TEST_F(HudScenario, ShotsAtTheStartCountGiftsAndThePlusFiveSkill) {
    struct Case {
        int gift;
        bool plusFive;
        int shots;
    } cases[] = {{0, false, 25}, {3, false, 28}, {0, true, 30}, {3, true, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        // Set anew in each round, because starting a level takes both the gifts and the chosen
        // skills.
        GlobalData::sharedGlobalData()->setGiftBubbleNum(c.gift);
        GlobalData::sharedGlobalData()->setSlectedUiSkill(false, c.plusFive, false);
        start(1);
        EXPECT_EQ(hud->getLaveBubbleNum(), c.shots);
        EXPECT_EQ(hud->shotsLabel()->text(), std::to_string(c.shots));
        game->removeFromParent();
    }
}

TEST_F(HudScenario, GiftBubblesServeOnlyTheLevelThatTakesThem) {
    // Won in the gift box before one level; a later level without a gift box starts plain.
    GlobalData::sharedGlobalData()->setGiftBubbleNum(5);
    start(1);
    EXPECT_EQ(hud->getLaveBubbleNum(), 30);
    // The gifts are cleared when the level takes them and not when it ends, so the second start is
    // back at 25.
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGiftBubbleNum(), 0);
    game->removeFromParent();
    start(1);
    EXPECT_EQ(hud->getLaveBubbleNum(), 25);
}

// The goal's look and its item armature are found separately: level 4 has an armature without a
// look, level 5 a look without an armature, and level 6 neither. A change to one lookup must not
// disturb the other.
TEST_F(HudScenario, GoalParametersComeFromTheGoalLooksAndTheCatalogues) {
    struct Case {
        int level;
        int type;
        int number;
        const char* armName;  // the last catalogue row of the key wins
        const char* picture;  // the first goal look of the key wins
        float pictureScale, armScale, delay;
        const char* fly;
        int star1, star3;
    } cases[] = {
        {1, 1, 5, "red", "UI/GoalPic/goal_red.png", 0.8f, 1.5f, 0.25f, "red_Moving", 1000, 3000},
        {2, 0, 3, "star_goal", "UI/GoalPic/goal_star.png", 0.7f, 1.0f, 0.5f, "star_Static", 100,
         300},
        {3, 2, 2, "gem_%d", "UI/GoalPic/goal_baoshi.png", 0.6f, 0.6f, 0.5f, "gem_Fly", 50, 70},
        // No goal look: the construction values stay.
        {4, 1, 4, "cat_new", "", 0, 0, 0.5f, "", 10, 30},
        // A kind that collects nothing has no item armature, even for a known key.
        {5, 9, 1, "", "UI/GoalPic/goal_red.png", 0.8f, 1.5f, 0.25f, "red_Moving", 1, 3},
        // A key no bottom object has.
        {6, 0, 2, "", "", 0, 0, 0.5f, "", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        start(c.level);
        // Compared as a number because a kind such as 9 is kept even though it collects nothing.
        EXPECT_EQ(static_cast<int>(hud->goals.kind), c.type);  // as the file gives it
        EXPECT_EQ(hud->goals.progress.needed, c.number);
        // The name is stored as the catalogue has it, so the %d of level 3 is still unfilled here.
        EXPECT_EQ(hud->goals.armName, c.armName);
        EXPECT_EQ(hud->goals.look.picture, c.picture);
        EXPECT_FLOAT_EQ(hud->goals.look.pictureScale, c.pictureScale);
        EXPECT_FLOAT_EQ(hud->goals.look.flightScale, c.armScale);
        EXPECT_FLOAT_EQ(hud->goals.look.delay, c.delay);
        EXPECT_EQ(hud->goals.look.fly, c.fly);
        EXPECT_EQ(hud->scoring.star[0].threshold, c.star1);
        EXPECT_EQ(hud->scoring.star[2].threshold, c.star3);
        // The goal picture shows the look, and nothing without one.
        auto* picture = widget<engine::PictureWidget>("main_goal_pic");
        EXPECT_EQ(picture->isVisible(), *c.picture != '\0');
        // Without a look the widget is only hidden, so which picture it holds is left unchecked.
        if (*c.picture) {
            EXPECT_EQ(picture->picture(), c.picture);
        }
        EXPECT_FLOAT_EQ(picture->scale(), c.pictureScale);
        game->removeFromParent();
    }
}

}  // namespace
}  // namespace game
