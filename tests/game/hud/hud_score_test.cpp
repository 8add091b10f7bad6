// The score's show: flying labels by band, the combo counters and badges, and the combo sound.

#include <algorithm>

#include "engine/armature/armature.h"
#include "engine/director/director.h"
#include "engine/scene/labels.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::Vec2;

// Collects the digit labels at kZFlying among the HUD's direct children, in child order, which is
// why the tests take the last one as the newest. The pointers are borrowed: a label that flies off
// is removed from the HUD, so a test that outlives the flight must hold its own reference.
std::vector<engine::DigitLabel*> flyingLabels(const GameshooterLayer* hud) {
    std::vector<engine::DigitLabel*> labels;
    for (engine::Node* child : hud->children()) {
        auto* label = dynamic_cast<engine::DigitLabel*>(child);
        if (label && child->zOrder() == GameshooterLayer::kZFlying) labels.push_back(label);
    }
    return labels;
}

TEST_F(HudScenario, ScoreLabelsTakeTheFirstBandAtLeastThePointsOrElseTheLast) {
    start(1);
    // Bands without a tint are compared with the colour of a fresh node, so the test does not
    // depend on what the engine's default is.
    const engine::Color3 plain = engine::Node().color();
    struct Case {
        int points;
        bool big;
        const char* sheet;
        float scaleX, scaleY;
        engine::Color3 colour;
    } cases[] = {
        {30, false, "Font/score_small.png", 0.8f, 0.9f, plain},  // no tint in this band
        {50, false, "Font/score_small.png", 0.8f, 0.9f, plain},
        {51, false, "Font/score_mid.png", 1.2f, 1.1f, {255, 200, 0}},
        {80, false, "Font/score_mid.png", 1.2f, 1.1f, {255, 200, 0}},
        {500, false, "Font/score_mid.png", 1.2f, 1.1f, {255, 200, 0}},  // past every band
        {150, true, "Font/score_big.png", 1.0f, 1.0f, {0, 255, 0}},
        {200, true, "Font/score_big.png", 1.0f, 1.0f, {0, 255, 0}},
        {999, true, "Font/score_huge.png", 1.5f, 1.4f, plain},
        {5000, true, "Font/score_huge.png", 1.5f, 1.4f, plain},
    };
    // No frame runs between the cases, so the earlier labels stay on the HUD and the one just made
    // is the last in the list. Ordinary points of 50 still take the small band and 51 the next
    // one, so a band's limit belongs to the band itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + (c.big ? " big" : ""));
        hud->makeScoreLabel(c.points, {100, 200}, c.big);
        const std::vector<engine::DigitLabel*> labels = flyingLabels(hud);
        ASSERT_FALSE(labels.empty());
        const engine::DigitLabel* label = labels.back();
        EXPECT_EQ(label->text(), std::to_string(c.points));
        EXPECT_EQ(label->sheet(), c.sheet);
        EXPECT_FLOAT_EQ(label->scaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(label->scaleY(), c.scaleY);
        EXPECT_EQ(label->color(), c.colour);
        EXPECT_EQ(label->position(), Vec2(100, 200));
        EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.5f));
    }
}

// A removal's 20 points are multiplied by the combo of 3 and by 2 for the double score, giving
// 120; the collector's 30 points are left as they are.
TEST_F(HudScenario, RemovalsShowTheMultipliedPointsAndTheCollectorItsOwn) {
    start(1);
    // Setting the combo directly gives the multiplier without starting any counter or badge, which
    // gameComb would do.
    hud->effects.combo = 3;
    hud->skills.preLevel.doubleScore = true;
    hud->addScore(20, {10, 10}, nullptr);
    hud->addBigScore(30, {20, 20});
    const std::vector<engine::DigitLabel*> labels = flyingLabels(hud);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text(), "120");
    EXPECT_EQ(labels[0]->sheet(), "Font/score_mid.png");  // the 120 of an ordinary band
    EXPECT_EQ(labels[1]->text(), "30");
    EXPECT_EQ(labels[1]->sheet(), "Font/score_big.png");
    // The total is the sum of what the labels show, 120 + 30, so the multiplied points are counted
    // and not just displayed.
    EXPECT_EQ(hud->getScore(), 150);
}

TEST_F(HudScenario, AScoreLabelPopsRisesFadesAndGoes) {
    start(1);
    hud->makeScoreLabel(80, {100, 200}, false);  // 0.5 s on show, 90 points up, scale 1.2 x 1.1
    // The reference keeps the label alive after the HUD drops it; without it the last check would
    // read a destroyed node.
    engine::RefPtr<engine::DigitLabel> label(flyingLabels(hud).back());
    float biggest = 0;
    // The pop and the rise take 0.1 + 0.1 + 0.35 s; the fade 0.15 s more.
    for (int frame = 0; frame < 34; ++frame) {
        runner.runFrame();
        // The peak falls somewhere inside the pop, so the largest scale is gathered on every frame
        // instead of being read at a chosen moment.
        biggest = std::max(biggest, label->scaleX());
    }
    // The pop swells to one and a half times the band's own scale, 1.2 * 1.5 = 1.8, and is back at
    // 1.2 before the fade.
    EXPECT_NEAR(biggest, 1.2f * 1.5f, 0.01f);
    EXPECT_NEAR(label->scaleX(), 1.2f, 0.001f);
    EXPECT_NEAR(label->position().y, 290, 0.01f);
    EXPECT_EQ(label->position().x, 100);
    // The fade may already have begun by this frame, so the label need only be nearly opaque, not
    // at full opacity.
    EXPECT_GT(label->opacity(), 200);
    EXPECT_EQ(label->parent(), hud);
    // The two counts bracket the end of the fade. With frames of 1/60 s the whole flight of 0.7 s
    // is 42 frames: after 34 + 6 = 40 the label is still attached, and after 44 it must be gone.
    runner.runFrames(6);
    EXPECT_EQ(label->parent(), hud);
    runner.runFrames(4);
    EXPECT_EQ(label->parent(), nullptr);
}

TEST_F(HudScenario, OnAWideScreenLabelsFollowTheCentredField) {
    // The screen has to be widened before the level starts, so that the HUD is built for it.
    useWideScreen();
    start(1);
    hud->makeScoreLabel(30, {100, 200}, false);
    // The field is moved 180 points to the right to stay centred, so 100 becomes 280; the height
    // is not changed.
    EXPECT_EQ(flyingLabels(hud).back()->position(), Vec2(280, 200));
}

TEST_F(HudScenario, WithoutScoreBandsThePointsCountButFlyNoLabel) {
    // Only the big bands are emptied, and before the start. The points must be added all the same,
    // with one log line in place of the label.
    UiConfig::getInstance()->bigscoreparam.clear();
    start(1);
    engine::LogCapture log;
    hud->addBigScore(30, {20, 20});
    EXPECT_EQ(hud->getScore(), 30);
    EXPECT_TRUE(flyingLabels(hud).empty());
    EXPECT_EQ(log.count("hud: the configuration has no big score bands; 30 points fly no label"),
              1);
}

// Combo counters and badges.

// The counter or badge armatures playing `movement`, by index; all are stopped first by
// `stopAll`.
template <class Record>
std::vector<int> playing(const std::vector<Record>& records, const std::string& movement) {
    std::vector<int> found;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const engine::Armature* arm = records[i].arm.get();
        // Both questions are needed: an armature halted by stopAll must not count, whatever
        // movement it last had. Records whose armature could not be built have a null one and are
        // passed over.
        if (arm && arm->isPlaying() && arm->currentMovement() == movement) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

template <class Record>
void stopAll(const std::vector<Record>& records) {
    // With everything halted, whatever plays after the next gameComb was started by that very
    // call, which is how the tests tell a fresh start from a movement still running.
    for (const Record& record : records) {
        if (record.arm) record.arm->stop();
    }
}

TEST_F(HudScenario, TheCombosCountersAreBuiltFromTheConfiguration) {
    start(1);
    const std::vector<COMBOFONTWITHHIT>& counters = hud->comboFonts();
    // The loop below indexes the expected table by the number of counters, so a wrong count has to
    // end the test here.
    ASSERT_EQ(counters.size(), 3u);
    // The configuration places counters by fractions of the visible size; 0.25 and 0.75 mean a
    // quarter of the width and three quarters of the height.
    const engine::Size visible = engine::Director::shared().visibleSize();
    struct Expected {
        int num;
        const char* arm;
        const char* text;
        const char* sheet;
        float scaleX, scaleY;
        Vec2 position;
    } expected[] = {
        {2, "counter", "2x", "Font/combo_plain.png", 1.0f, 1.1f, {0.5f, 0.6f}},
        {4, "counter", "4x!", "Font/combo_plain.png", 1.2f, 1.3f, {0.5f, 0.6f}},
        {6, "counterGold", "6", "Font/combo_gold.png", 1.4f, 1.5f, {0.25f, 0.75f}},
    };
    for (std::size_t i = 0; i < counters.size(); ++i) {
        SCOPED_TRACE(i);
        const COMBOFONTWITHHIT& counter = counters[i];
        const Expected& e = expected[i];
        EXPECT_EQ(counter.num, e.num);
        ASSERT_TRUE(counter.arm);
        EXPECT_EQ(counter.arm->armatureName(), e.arm);
        EXPECT_EQ(counter.arm->parent(), hud);
        EXPECT_EQ(counter.arm->position(),
                  Vec2(e.position.x * visible.width, e.position.y * visible.height));
        // Out of sight until a combo shows it.
        EXPECT_FALSE(counter.arm->isVisible());
        ASSERT_TRUE(counter.label);
        EXPECT_EQ(counter.label->text(), e.text);
        EXPECT_EQ(counter.label->sheet(), e.sheet);
        EXPECT_FLOAT_EQ(counter.label->scaleX(), e.scaleX);
        EXPECT_FLOAT_EQ(counter.label->scaleY(), e.scaleY);
        EXPECT_EQ(counter.label->rotation(), 90);
        // The number bone shows the label in its middle.
        engine::Bone* bone = counter.arm->bone("number");
        // The bone displays the very label kept in the record, so setting that label's text
        // changes what the armature shows.
        EXPECT_EQ(bone->display(), counter.label.get());
        EXPECT_EQ(counter.label->position(), Vec2(60, 30));
    }
}

// A counter serves the combos above the previous band's number up to its own, and the last one
// also serves everything beyond. Combo 3 therefore takes the counter of 4, and 9 the counter of 6,
// while 0 and 1 lie below the first band and show nothing.
TEST_F(HudScenario, EachComboShowsTheCounterOfItsBandWithItsNumber) {
    start(1);  // counter bands 2, 4, 6
    const std::vector<COMBOFONTWITHHIT>& counters = hud->comboFonts();
    struct Case {
        int combo;
        int counter;  // -1: none shows
        const char* text;
    } cases[] = {{0, -1, ""},   {1, -1, ""}, {2, 0, "2x"}, {3, 1, "3x!"},
                 {4, 1, "4x!"}, {5, 2, "5"}, {6, 2, "6"},  {9, 2, "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        stopAll(counters);
        hud->gameComb(c.combo);
        EXPECT_EQ(hud->effects.combo, c.combo);
        // Counters come in with either "show" or "shine", so both are gathered. Comparing the
        // whole list then also fails if a second counter starts.
        std::vector<int> shown = playing(counters, "show");
        for (int i : playing(counters, "shine")) shown.push_back(i);
        if (c.counter < 0) {
            EXPECT_TRUE(shown.empty());
            // The index is -1 here and must not reach the lookups below.
            continue;
        }
        EXPECT_EQ(shown, std::vector<int>{c.counter});
        EXPECT_TRUE(counters[c.counter].arm->isVisible());
        EXPECT_EQ(counters[c.counter].label->text(), c.text);
    }
}

TEST_F(HudScenario, LadderBadgesShowWhileTheComboIsInTheirBand) {
    start(1);  // ladder 3, 5, 8; exact 5 and 7 in between
    const std::vector<COMBOARMWITHHIT>& badges = hud->comboArms();
    ASSERT_EQ(badges.size(), 5u);
    // Badges rest in their "add" movement from the start, the same one they are sent back to when
    // the combo leaves their band.
    for (const COMBOARMWITHHIT& badge : badges) EXPECT_EQ(badge.arm->currentMovement(), "add");
    // Places of the ladder badges in the list; 1 and 3 are the exact badges for combos 5 and 7.
    const int ladder[] = {0, 2, 4};
    auto shownLadder = [&] {
        std::vector<int> shown;
        // The flag is read instead of the movement because a badge stays on show after its
        // movement has been halted.
        for (int i : ladder) {
            if (badges[i].shown) shown.push_back(i);
        }
        return shown;
    };
    // Combo 3 shows badge 0; 4 passes its limit, so badge 2 takes over and 0 rests. At 5 badge 2
    // stays without replaying, while exact badge 1 plays. 6 moves on to badge 4, which 9, past the
    // last limit, leaves alone; 0 sends it to rest and 8 shows it again.
    struct Step {
        int combo;
        std::vector<int> shown;   // ladder badges on show afterwards
        std::vector<int> played;  // badges that started their show movement
        std::vector<int> rested;  // badges sent back to "add"
    } steps[] = {
        {1, {}, {}, {}},    {3, {0}, {0}, {}}, {4, {2}, {2}, {0}}, {5, {2}, {1}, {}},
        {6, {4}, {4}, {2}}, {9, {4}, {}, {}},  {0, {}, {}, {4}},   {8, {4}, {4}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.combo);
        stopAll(badges);
        hud->gameComb(step.combo);
        EXPECT_EQ(shownLadder(), step.shown);
        std::vector<int> played = playing(badges, "show");
        // "pop" is the movement of exact badge 1. The "flash" of badge 3 is not gathered, as no
        // step reaches combo 7. Sorting puts the two lists back in index order for the comparison.
        for (int i : playing(badges, "pop")) played.push_back(i);
        std::sort(played.begin(), played.end());
        EXPECT_EQ(played, step.played);
        // After stopAll, a badge playing "add" can only have been sent back by this step.
        EXPECT_EQ(playing(badges, "add"), step.rested);
    }
}

TEST_F(HudScenario, ExactComboBadgesPlayAtEveryComboOfTheirNumber) {
    start(1);
    const std::vector<COMBOARMWITHHIT>& badges = hud->comboArms();
    const COMBOARMWITHHIT& pop = badges[1];
    const COMBOARMWITHHIT& flash = badges[3];
    // The pop plays over the HUD, the other exact badges over the game scene.
    EXPECT_EQ(pop.arm->parent(), hud);
    EXPECT_EQ(pop.arm->zOrder(), 50000);
    EXPECT_EQ(flash.arm->parent(), game);
    EXPECT_EQ(badges[0].arm->parent(), hud);
    const engine::Size visible = engine::Director::shared().visibleSize();
    EXPECT_EQ(flash.arm->position(), Vec2(0.5f * visible.width, 0.4f * visible.height));
    // The repeated 5 checks that a badge plays again though the combo has not changed, and the
    // final 5 that it plays after the combo has been higher.
    for (int combo : {5, 5, 6, 7, 7, 5}) {
        SCOPED_TRACE(combo);
        // Without this halt the second 5 would pass on the movement left running by the first.
        stopAll(badges);
        hud->gameComb(combo);
        EXPECT_EQ(pop.arm->isPlaying() && pop.arm->currentMovement() == "pop", combo == 5);
        EXPECT_EQ(flash.arm->isPlaying() && flash.arm->currentMovement() == "flash", combo == 7);
        // The shown flag belongs to the ladder; exact badges play once and leave it unset, so
        // nothing has to send them to rest.
        EXPECT_FALSE(pop.shown || flash.shown);
    }
}

TEST_F(HudScenario, FiveComboSoundsAtExactlyFive) {
    start(1);
    // The sound belongs to the number itself, not to reaching or passing it: 4, 6 and 0 are
    // silent, and the two fives give the two sounds expected.
    for (int combo : {4, 5, 6, 0, 5}) {
        hud->gameComb(combo);
        runner.runFrames(10);  // past the guard against one effect stacking on itself
    }
    const std::vector<std::string> played = effectsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound/5combo.wav"), 2);
}

TEST_F(HudScenario, CombosWithoutTheirArmatureBoneOrGlyphsAreSkipped) {
    // The shared configuration is broken before the start, because the HUD builds its counters and
    // badges from it then.
    UiConfig& config = *UiConfig::getInstance();
    config.ComboFontParam[0].armname = "no_such_counter";
    config.ComboFontParam[1].exchangebone = "no_such_bone";
    config.ComboFontParam[2].th = 9;  // no glyph sheet
    config.ComboArmParam[0].armname = "no_such_badge";
    engine::LogCapture log;
    start(1);
    const std::vector<COMBOFONTWITHHIT>& counters = hud->comboFonts();
    // A counter without its armature keeps its record with a null armature, so the later records
    // still match the configuration by index.
    EXPECT_FALSE(counters[0].arm);
    EXPECT_FALSE(counters[1].label);
    EXPECT_EQ(log.count("hud: combo counter \"counter\" has no bone \"no_such_bone\""), 1);
    EXPECT_TRUE(counters[2].arm);
    EXPECT_FALSE(counters[2].label);
    EXPECT_FALSE(hud->comboArms()[0].arm);

    // These combos touch each broken entry: 2 the counter without an armature, 3 the counter
    // without its bone and the missing badge, 7 the counter without glyphs. None of them may
    // crash.
    for (int combo : {2, 3, 0, 3, 7}) hud->gameComb(combo);
    // A missing number does not hold back the armature, which still appears, only without its
    // label.
    EXPECT_TRUE(counters[1].arm->isVisible());
    EXPECT_FALSE(hud->comboArms()[0].shown);
    // A combo past the missing first badge's band still reaches the next one.
    hud->gameComb(4);
    EXPECT_TRUE(hud->comboArms()[2].shown);
}

}  // namespace
}  // namespace game
