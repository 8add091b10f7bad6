// The HUD on the game's own content: the shipped layout, configuration and pictures fit together.

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/file_access.h"
#include "engine/content/picture_cache.h"
#include "engine/scene/labels.h"
#include "engine/scene/picture_node.h"
#include "game/core/world_tags.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Runs a level on the real content directory and checks that the layout, the configuration and the
// pictures agree with each other. The fixture swaps only the content root; each test then starts
// level 1 and reads what the HUD, the map or the tables made of it. Two tests search the captured
// log for complaints, so a missing resource shows as a failure even where the game carries on
// without it. The other two compare the loaded data itself: glyph counts against counter texts,
// and jar positions against drawing order.
class ShippedHud : public HudScenario {
protected:
    void prepareContent() override { engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT); }
};

TEST_F(ShippedHud, TheFirstLevelFindsEveryWidgetAndPicture) {
    // Capturing begins before the level starts, because the widgets and pictures are looked up
    // while it is being built.
    engine::LogCapture log;
    start(1);
    ASSERT_TRUE(runUntilReady());
    // The bridge and the shape reader have their say; the HUD's widgets, pictures and
    // armatures must not be complained about.
    for (const std::string& line : log.lines()) {
        for (const char* topic : {"hud:", "pictures:", "layout", "armature"}) {
            if (line.find(topic) != std::string::npos) ADD_FAILURE() << line;
        }
    }
    EXPECT_EQ(hud->getUpPannelSize(), engine::Size(720, 170));
    EXPECT_NE(hud->scoring.star[0].arm, nullptr);
}

TEST_F(ShippedHud, TheScoreAndItsEffectsFindTheirGlyphsAndArmatures) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    // Capturing begins only once the level is ready, so the lines searched below come from the
    // effects and not from loading.
    engine::LogCapture log;
    for (int points : {5, 40, 80, 400}) hud->addScore(points, {300, 700}, nullptr);
    for (int points : {10, 300, 1500, 9000}) hud->addBigScore(points, {300, 200});
    for (int combo : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        hud->gameComb(combo);
        runner.runFrames(20);
    }
    // All but the last goal item fly (the last would end the level); the score reaches three
    // stars.
    const std::vector<Bubble*> board = map->grid().bubbleList();
    for (Bubble* bubble : board) {
        // Flown is read again for each bubble, so the loop stops one short however many bubbles
        // count towards the goal: with 10 needed, it stops at 9.
        if (hud->goals.progress.flown + 1 < hud->goals.progress.needed)
            hud->showRemoveBubble(bubble);
    }
    EXPECT_EQ(hud->goals.progress.flown + 1, hud->goals.progress.needed);
    hud->scoring.score = hud->scoring.star[2].threshold;
    // Time for the flights to land: only then can the gained count equal the flown count and no
    // star be under way.
    runner.runSeconds(6);
    EXPECT_EQ(hud->getGainGoalNum(), hud->goals.progress.flown);
    EXPECT_EQ(hud->scoring.starsFlying, 0);
    for (const std::string& line : log.lines()) {
        for (const char* topic : {"hud:", "pictures:", "armature"}) {
            if (line.find(topic) != std::string::npos) ADD_FAILURE() << line;
        }
    }
}

TEST_F(ShippedHud, EveryCharacterOfTheComboCountersHasAGlyphOnItsSheet) {
    start(1);
    const UiConfig& config = *UiConfig::getInstance();
    // With no counters the loop below would pass without checking anything.
    ASSERT_FALSE(config.ComboFontParam.empty());
    for (const COMBOFONTPARAM& counter : config.ComboFontParam) {
        const std::string text = std::to_string(counter.num) + counter.addstr;
        SCOPED_TRACE(text);
        const COMBOFONT* font = nullptr;
        for (const COMBOFONT& f : config.ComboFont) {
            // The first font with the counter's th wins if several share it.
            if (f.th == counter.th && !font) font = &f;
        }
        ASSERT_NE(font, nullptr);
        const auto sheet = engine::PictureCache::shared().find(font->picpath);
        ASSERT_TRUE(sheet);
        const int glyphs = static_cast<int>(sheet->size.width) / font->width;
        // A character's distance from '0' is its place on the sheet, so signs after '9' can follow
        // the digits: ':' is 10 and needs at least 11 glyphs.
        for (char c : text) EXPECT_LT(c - '0', glyphs) << c << " on " << font->picpath;
    }
}

// Neighbouring jars overlap; what a jar is worth must not lie under a jar drawn over it.
TEST_F(ShippedHud, EveryJarsPointsShowClearOfTheJarsDrawnOverIt) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    ASSERT_NE(map->collector(), nullptr);
    std::vector<const engine::PictureNode*> jars;
    std::vector<std::pair<const engine::PictureNode*, std::string>> labelled;
    for (engine::Node* child : map->children()) {
        const auto* picture = dynamic_cast<const engine::PictureNode*>(child);
        if (!picture || picture->tag() < kTagJarFirst || picture->tag() > kTagJarFirst + 14) {
            continue;
        }
        // Pictures with later tags may carry a label but are not counted as jars that can cover
        // one.
        if (picture->tag() <= kTagJarLast) jars.push_back(picture);
        for (const engine::Node* written : picture->children()) {
            if (auto* text = dynamic_cast<const engine::TextLabel*>(written)) {
                labelled.emplace_back(picture, text->text());
            }
        }
    }
    ASSERT_EQ(jars.size(), 5u);
    std::multiset<std::string> points;
    for (const auto& [label, text] : labelled) {
        points.insert(text);
        SCOPED_TRACE(text);
        // The text takes most of its picture's width.
        const float half = 0.3f * label->contentSize().width;
        for (const engine::PictureNode* jar : jars) {
            if (jar == label || jar->zOrder() <= label->zOrder()) continue;
            const float reach = jar->contentSize().width / 2;
            // Positions are taken as centres, and both pictures are children of the map, so their
            // x values compare directly. A label picture 100 wide and a jar 140 wide need 30 + 70
            // = 100 between them.
            EXPECT_GE(std::abs(jar->position().x - label->position().x), half + reach)
                << jar->picture() << " covers it";
        }
    }
    // A multiset ignores the order of the children but still counts the repeated values.
    EXPECT_EQ(points, (std::multiset<std::string>{"1000", "500", "500", "200", "200"}));
}

}  // namespace
}  // namespace game
