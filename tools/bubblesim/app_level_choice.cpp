/*
 * Finds a level's button by walking the running scene's nodes, and brings it into view with the
 * same touches a finger would make. Each round of ChooseLevelOnMap looks up the table and its rows
 * afresh, lets whereIs pick a direction, and then either taps the button or makes one drag and
 * waits for the table to settle. LevelButtonInView makes the same lookup without touching
 * anything. No state is kept between calls.
 */
#include "tools/bubblesim/app_level_choice.h"

#include <climits>
#include <functional>

#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/ui/table_view.h"
#include "tools/bubblesim/app_run.h"
#include "tools/bubblesim/app_screens.h"

namespace bubblesim {

namespace {

constexpr int kLevelButtonTagBase = 6000;  // a row's button carries its level + 6000
constexpr int kMaxDrags = 200;
constexpr int kDragMoves = 8;
constexpr float kDragStep = 40;      // points a frame: one drag moves the table 320 points
constexpr int kSettleFrames = 20;    // after a drag, before the rows are looked at again
constexpr float kInsideMargin = 20;  // the button's centre this far inside the table's view

// Goes depth first, a parent before its children. The callback must not add or remove children,
// since the list is being walked.
void visit(engine::Node* node, const std::function<void(engine::Node*)>& each) {
    each(node);
    for (engine::Node* child : node->children()) visit(child, each);
}

// Takes the first table met and ignores later ones. The scene must not be null, as visit follows
// it.
engine::TableView* levelTable(engine::Scene* scene) {
    engine::TableView* table = nullptr;
    visit(scene, [&](engine::Node* node) {
        if (!table) table = dynamic_cast<engine::TableView*>(node);
    });
    return table;
}

struct RowsInView {
    engine::MenuItemPicture* wanted = nullptr;
    int lowest = INT_MAX;  // level numbers of the rows made so far
    int highest = INT_MIN;
};

// A tag of 6012 is level 12. Items tagged 6000 or less are other buttons and are passed over. With
// no rows found, lowest stays INT_MAX, which the caller tests for.
RowsInView rowsOf(engine::TableView* table, int level) {
    RowsInView rows;
    visit(table, [&](engine::Node* node) {
        auto* item = dynamic_cast<engine::MenuItemPicture*>(node);
        if (!item || item->tag() <= kLevelButtonTagBase) return;
        const int shown = item->tag() - kLevelButtonTagBase;
        if (shown == level) rows.wanted = item;
        rows.lowest = std::min(rows.lowest, shown);
        rows.highest = std::max(rows.highest, shown);
    });
    return rows;
}

// -1: the row is above the view (drag the finger down), +1: below (drag up), 0: in view.
int whereIs(engine::TableView* table, const RowsInView& rows, int level) {
    // World y grows upwards. With the bottom at 100 and a height of 600, a centre at 690 lies
    // above 680 and gives -1, one at 110 lies below 120 and gives +1.
    const engine::Vec2 bottom = table->convertToWorldSpace({0, 0});
    const float top = bottom.y + table->viewSize().height;
    if (rows.wanted) {
        const float y = CentreOf(*rows.wanted).y;
        if (y > top - kInsideMargin) return -1;
        if (y < bottom.y + kInsideMargin) return +1;
        return 0;
    }
    // The row is not made yet, so its number decides: with 8 as the lowest row made, level 3 is
    // sought above and level 15 below.
    return level < rows.lowest ? -1 : +1;
}

}  // namespace

engine::Node* LevelButtonInView(int level) {
    if (TopScreen() != "map") return nullptr;
    engine::TableView* table = levelTable(engine::Director::shared().runningScene());
    if (!table) return nullptr;
    const RowsInView rows = rowsOf(table, level);
    const bool open = rows.wanted && rows.wanted->isEnabled();
    return open && whereIs(table, rows, level) == 0 ? rows.wanted : nullptr;
}

bool ChooseLevelOnMap(AppRun& run, int level) {
    engine::HeadlessRunner& finger = run.runner();
    for (int drag = 0; drag < kMaxDrags && !run.outOfTime(); ++drag) {
        if (TopScreen() != "map") return false;
        engine::Scene* scene = engine::Director::shared().runningScene();
        engine::TableView* table = levelTable(scene);
        if (!table) return false;
        const RowsInView rows = rowsOf(table, level);
        if (!rows.wanted && rows.lowest == INT_MAX) return false;  // no rows at all
        const int direction = whereIs(table, rows, level);
        // whereIs gives 0 only for a row it was handed, so wanted is not null in this branch.
        if (direction == 0) {
            if (!rows.wanted->isEnabled()) return false;  // locked
            finger.tap(CentreOf(*rows.wanted));
            run.runFrame();
            return true;
        }
        // Kept to tell whether the drag moved the table at all; without this a missing level would
        // be sought until the drags or the time ran out.
        const float before = table->contentOffset().y;
        engine::Vec2 at =
            table->convertToWorldSpace({table->viewSize().width / 2, table->viewSize().height / 2});
        finger.touchDown(at);
        run.runFrame();
        // One move a frame, so the table sees a drag and not a jump. Touch, moves and settling
        // take 1 + 8 + 20 = 29 frames a round.
        for (int i = 0; i < kDragMoves; ++i) {
            at.y += direction * kDragStep;
            finger.touchMove(at);
            run.runFrame();
        }
        finger.touchUp(at);
        for (int i = 0; i < kSettleFrames; ++i) run.runFrame();
        if (table->contentOffset().y == before) return false;  // at the end: no such row
    }
    return false;
}

}  // namespace bubblesim
