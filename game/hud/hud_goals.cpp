/*
 * Resolves the level's goal key against the configuration and the bubble and bottom-object
 * catalogues, then keeps the goal's counts and draws them on the top panel. `load` fixes the kind,
 * armature name and colour that `isGoalItem` and `showSymbol` read, so it has to run before them.
 * The counts move through `mark`, `recount`, `collect` and `takeBack`; none of these redraws, so a
 * change reaches the counter with the next `show`.
 */
#include "game/hud/hud_goals.h"

#include <vector>

#include "engine/armature/armature.h"
#include "engine/ui/picture_widget.h"
#include "game/core/bubble.h"
#include "game/core/color_symbols.h"
#include "game/core/map_grid.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/level_data.h"
#include "game/data/text_number.h"
#include "game/data/ui_config.h"
#include "game/hud/hud_widgets.h"

namespace game {

namespace {

// Column 2 of the last catalogue row with the key.
template <class Record>
std::string lastArmatureName(const std::vector<Record>& rows, const std::string& key) {
    std::string name;
    for (const Record& row : rows) {
        // The loop runs on after a match, so a later row overrides an earlier one; an unknown key
        // gives an empty name.
        if (row.key == key) name = row.armName;
    }
    return name;
}

// The colour of a goal of ordinary bubbles of one colour; -1 for any other goal.
int goalColor(GoalKind goalKind, const std::string& key) {
    if (goalKind != GoalKind::BubblesOfArmature) return -1;
    int color = -1;
    for (const BUBBLE_DATA& row : BubbleData::SharedBubbleDate()->GetBubbleDate()) {
        // The last row with the key decides here too: a later row that is not ordinary puts the
        // colour back to -1.
        if (row.key == key)
            color = row.kind == BubbleKind::Ordinary ? TextToInt(row.colorText.c_str()) : -1;
    }
    return color;
}

std::string goalArmatureName(GoalKind goalKind, const std::string& key) {
    switch (goalKind) {
        case GoalKind::BottomObjects:
            return lastArmatureName(DownData::SharedDownDate()->GetDownDate(), key);
        case GoalKind::BubblesOfArmature:
        case GoalKind::Gems:
            return lastArmatureName(BubbleData::SharedBubbleDate()->GetBubbleDate(), key);
        default:
            return "";
    }
}

}  // namespace

void HudGoals::findWidgets(const engine::WidgetContainer* layout) {
    panel_ = findOfKind<engine::Widget>(layout, "main_goal", true);
    picture_ = findOfKind<engine::PictureWidget>(layout, "main_goal_pic", true);
    counter_ = findLabel(layout, "AtlasLabel_num", true);
}

void HudGoals::load(const LevelData& level) {
    for (const GOALMAP& entry : UiConfig::getInstance()->goalmaps) {
        // The first entry with the key wins, unlike the catalogue lookups; without an entry `look`
        // keeps the values it had.
        if (entry.key != level.goalKey) continue;
        look.picture = entry.picpath;
        look.pictureScale = entry.scal;
        look.flightScale = entry.armscal;
        look.delay = entry.delay;
        look.static_ = entry.static_;
        look.fly = entry.fly;
        look.collect = entry.collect;
        look.remove = entry.remove;
        break;
    }
    kind = level.goalType;
    armName = goalArmatureName(kind, level.goalKey);
    symbolColor = goalColor(kind, level.goalKey);
    progress.needed = level.goalNumber;
}

bool HudGoals::isGoalItem(const Bubble& bubble, const MapGrid& grid) const {
    switch (kind) {
        case GoalKind::BottomObjects:
            return grid.downAt(bubble.getRowIndex(), bubble.getColumnIndex());
        case GoalKind::BubblesOfArmature:
            // Compares armatures, not keys, so bubbles of different keys that share the goal's
            // armature count alike.
            return bubble.data().armName == armName;
        case GoalKind::Gems:
            // A gem's piece 0 carries its armature and stands for the whole gem.
            return bubble.data().kind == BubbleKind::Gem && bubble.data().piece == 0;
        default:
            return false;
    }
}

void HudGoals::mark(const Bubble& bubble, const MapGrid& grid) {
    if (isGoalItem(bubble, grid)) ++progress.marked;
    // Equality is enough because `marked` rises here by one at a time: with 3 needed, the third
    // goal item sets the flag, and neither a fourth nor a `takeBack` clears it.
    if (progress.marked == progress.needed) progress.allMarked = true;
}

bool HudGoals::recount(const LevelData& level, const MapGrid& grid) {
    if (kind != GoalKind::BottomObjects) return false;
    // Replaces the count instead of adding to it, so `collected` goes down again when a bubble
    // covers an object.
    progress.collected = uncoveredObjects(level, grid);
    return true;
}

int HudGoals::uncoveredObjects(const LevelData& level, const MapGrid& grid) {
    int uncovered = 0;
    for (const DOWNDATA& tile : level.tiles) {
        // The position check comes first, so the grid is asked only about cells inside it. Of 5
        // objects, one outside the grid and two under bubbles leave 2.
        if (IsValidPos(tile.x, tile.y) && !grid.bubbleAt(tile.x, tile.y)) ++uncovered;
    }
    return uncovered;
}

void HudGoals::collect(int n) {
    progress.collected += n;
    // `n` may be negative: -3 on a count of 1 ends at 0.
    if (progress.collected < 0) progress.collected = 0;
}

// Lowers two of the three counts; `collected` follows with the next `recount`, which finds the
// cell filled.
bool HudGoals::takeBack() {
    if (kind != GoalKind::BottomObjects) return false;
    if (progress.marked > 0) --progress.marked;
    if (progress.flown > 0) --progress.flown;
    return true;
}

void HudGoals::show() const {
    setLabelText(counter_,
                 std::to_string(progress.collected) + ":" + std::to_string(progress.needed));
    if (picture_) {
        // An empty goal picture shows nothing.
        picture_->setVisible(!look.picture.empty());
        if (!look.picture.empty() && picture_->picture() != look.picture) {
            picture_->setPicture(look.picture);
        }
        picture_->setScale(look.pictureScale);
    }
}

void HudGoals::showSymbol(bool shown) {
    // Hiding a symbol that was never made stops here, so the armature is created only once it has
    // to be seen.
    if (!picture_ || symbolColor < 0 || (!shown && !symbol_)) return;
    if (!symbol_) {
        symbol_ = CreateColorSymbol(symbolColor);
        // `symbol_` stays null after a failed creation, so the next call to show it tries again.
        if (!symbol_) return;
        const engine::Size size = picture_->contentSize();
        symbol_->setPosition(size.width / 2, size.height / 2);
        picture_->addChild(symbol_, 1);
    }
    symbol_->setVisible(shown);
}

engine::Size HudGoals::panelSize() const {
    return panel_ ? panel_->contentSize() : engine::Size();
}

engine::Vec2 HudGoals::targetPosition() const {
    // The HUD layer stands at the scene's origin, so a widget's place in the world is its place
    // in the HUD. Without the goal picture items fly to the middle of the panel.
    const engine::Widget* mark = picture_ ? static_cast<const engine::Widget*>(picture_) : panel_;
    if (!mark) return {};
    const engine::Node* frame = mark->parent();
    // A widget's position is relative to its parent, so the parent does the conversion, not the
    // widget itself.
    return frame ? frame->convertToWorldSpace(mark->position()) : mark->position();
}

}  // namespace game
