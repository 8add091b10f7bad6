// The table view: where rows sit for an offset, which rows exist, drags within bounds, and menus
// in rows that take taps but let drags scroll.
#include <map>
#include <ostream>
#include <vector>

#include "engine/scene/menu.h"
#include "engine/ui/table_view.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

// Rows of 100 points; each row holds a menu with one item across most of its width.
class Rows : public TableDataSource, public TableDelegate {
public:
    explicit Rows(int count) : count(count) {}

    Size tableRowSize(TableView*, int) override { return {720, 100}; }
    int tableRowCount(TableView*) override { return count; }
    Node* tableRowNode(TableView*, int row) override {
        ++asked[row];
        Node* node = Node::create();
        node->setAnchorPoint({0.5f, 0.5f});  // placed by its box whatever its anchor
        node->setContentSize({720, 100});
        Menu* menu = Menu::create();
        menu->setTouchPriority(20);  // after the table, which then sees the same touches
        MenuItemPicture* item =
            MenuItemPicture::create("ui/row.png", "ui/row.png",
                                    [this, row](MenuItemPicture*) { activated.push_back(row); });
        item->setPosition(360, 50);
        menu->addChild(item);
        node->addChild(menu);
        items[row] = item;
        return node;
    }
    void tableScrolled(TableView* table) override { scrolls.push_back(table->contentOffset().y); }

    int count;
    std::map<int, int> asked;
    std::map<int, MenuItemPicture*> items;
    std::vector<int> activated;
    std::vector<float> scrolls;
};

class TableViewTest : public UiTestScene {
protected:
    // A view 300 points high at y 200 to 500 of the screen.
    TableView* addTable(Rows& rows) {
        TableView* table = TableView::create(&rows, {720, 300});
        table->setDelegate(&rows);
        table->setPosition(0, 200);
        scene->addChild(table);
        table->reloadData();
        return table;
    }

    static std::vector<int> rowsInView(TableView* table) {
        std::vector<int> shown;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->rowNode(row)) shown.push_back(row);
        }
        return shown;
    }

    // Screen y of a row's bottom edge.
    static float rowBottom(TableView* table, int row) {
        return table->rowNode(row)->convertToWorldSpace({0, 0}).y;
    }
};

TEST_F(TableViewTest, RowsRunDownFromTheTopAndOnlyThoseInViewExist) {
    Rows rows(10);  // 1000 points of rows in a 300-point view
    TableView* table = addTable(rows);
    EXPECT_FLOAT_EQ(table->contentHeight(), 1000);
    EXPECT_FLOAT_EQ(table->minOffsetY(), -700);
    EXPECT_FLOAT_EQ(table->maxOffsetY(), 0);

    // After loading, row 0 is at the top of the view.
    EXPECT_FLOAT_EQ(table->contentOffset().y, -700);
    EXPECT_EQ(rowsInView(table), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(rowBottom(table, 0), 400);
    EXPECT_FLOAT_EQ(rowBottom(table, 2), 200);

    struct Case {
        float offset;
        std::vector<int> shown;
        float row0Bottom;  // when row 0 is shown
    };
    for (const Case& c :
         {Case{-650, {0, 1, 2, 3}, 450}, Case{-600, {1, 2, 3}, 0}, Case{0, {7, 8, 9}, 0},
          Case{-350, {3, 4, 5, 6}, 0}, Case{500, {}, 0}, Case{-700, {0, 1, 2}, 400}}) {
        table->setContentOffset({0, c.offset});
        EXPECT_FLOAT_EQ(table->contentOffset().y, c.offset);  // placed exactly as asked
        EXPECT_EQ(rowsInView(table), c.shown) << "offset " << c.offset;
        if (c.row0Bottom != 0) {
            EXPECT_FLOAT_EQ(rowBottom(table, 0), c.row0Bottom);
        }
    }
    // Rows are made anew each time they come back into view; the delegate heard every move.
    EXPECT_EQ(rows.asked[0], 2);
    EXPECT_EQ(rows.scrolls, (std::vector<float>{-700, -650, -600, 0, -350, 500, -700}));
}

TEST_F(TableViewTest, FewerRowsThanTheViewHoldsSitAtTheTopAndDoNotScroll) {
    Rows rows(2);
    TableView* table = addTable(rows);
    EXPECT_FLOAT_EQ(table->contentOffset().y, 100);
    EXPECT_FLOAT_EQ(table->minOffsetY(), 100);
    EXPECT_FLOAT_EQ(table->maxOffsetY(), 100);
    EXPECT_FLOAT_EQ(rowBottom(table, 0), 400);  // its top at the view's top, 500
    runner.touchDown({10, 300});
    runner.touchMove({10, 450});
    runner.touchUp({10, 450});
    runner.runFrame();
    EXPECT_FLOAT_EQ(table->contentOffset().y, 100);

    // Reloading asks again: now the rows overflow and row 0 is at the top again.
    rows.count = 5;
    table->reloadData();
    EXPECT_FLOAT_EQ(table->contentOffset().y, -200);
    EXPECT_EQ(rowsInView(table), (std::vector<int>{0, 1, 2}));
}

struct DragCase {
    const char* what;
    float startOffset;
    float dy;  // finger movement, up positive
    float endOffset;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.what;
}

class TableDragTest : public TableViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TableDragTest, TheContentFollowsTheFingerWithinBounds) {
    const DragCase& c = GetParam();
    Rows rows(10);
    TableView* table = addTable(rows);
    table->setContentOffset({0, c.startOffset});
    // Begins between two items, so only the table is involved.
    runner.touchDown({700, 350});
    runner.touchMove({700, 350 + c.dy / 2});
    runner.touchMove({700, 350 + c.dy});
    runner.touchUp({700, 350 + c.dy});
    runner.runFrame();
    EXPECT_FLOAT_EQ(table->contentOffset().y, c.endOffset);
    EXPECT_FALSE(table->isDragging());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableDragTest,
    ::testing::Values(DragCase{"up into the rows below", -700, 200, -500},
                      DragCase{"down past the first row stops at it", -600, -300, -700},
                      DragCase{"up past the last row stops at it", -100, 400, 0},
                      DragCase{"a move within the threshold scrolls nothing", -700, 10, -700},
                      DragCase{"from an offset outside the bounds, back inside", 300, 20, 0}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(TableViewTest, ATouchOutsideTheViewIsNotTheTables) {
    Rows rows(10);
    TableView* table = addTable(rows);
    runner.touchDown({360, 600});
    runner.touchMove({360, 800});
    runner.touchUp({360, 800});
    runner.runFrame();
    EXPECT_FLOAT_EQ(table->contentOffset().y, -700);
}

// The view clips its rows: the part of a row beyond it neither shows nor takes a tap.
TEST_F(TableViewTest, ARowPartlyInViewTakesTapsOnlyOnItsPartInside) {
    Rows rows(10);
    TableView* table = addTable(rows);
    EXPECT_TRUE(table->clipsToBounds());
    table->setContentOffset({0, -650});  // row 3 spans 150 to 250, across the view's foot at 200
    ASSERT_NE(table->rowNode(3), nullptr);
    for (float y : {180.0f, 230.0f}) {
        runner.touchDown({360, y});
        runner.touchUp({360, y});
        runner.runFrame();
    }
    EXPECT_EQ(rows.activated, std::vector<int>{3});
}

struct TapCase {
    const char* what;
    Vec2 move;  // from the touch down on row 1's item, before the finger lifts
    bool activates;
    float offsetAfterMove;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.what;
}

class TableTapTest : public TableViewTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TableTapTest, ATapReachesTheRowsMenuAndADragScrollsInstead) {
    const TapCase& c = GetParam();
    Rows rows(10);
    TableView* table = addTable(rows);
    Vec2 down(360, 350);  // on row 1, which spans 300 to 400
    runner.touchDown(down);
    runner.touchMove(down + c.move * 0.5f);
    runner.touchMove(down + c.move);
    runner.runFrame();
    EXPECT_FLOAT_EQ(table->contentOffset().y, c.offsetAfterMove);
    EXPECT_EQ(rows.items[1]->isSelected(), c.activates) << "a drag lets go of the item at once";
    runner.touchMove(down);  // even back where it began, a drag stays a drag
    runner.touchUp(down);
    runner.runFrame();
    EXPECT_EQ(rows.activated, c.activates ? std::vector<int>{1} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableTapTest,
    ::testing::Values(TapCase{"a still tap", {0, 0}, true, -700},
                      TapCase{"a wobble within the threshold", {0, 10}, true, -700},
                      TapCase{"a sideways slide", {150, 0}, true, -700},
                      TapCase{"a drag up", {0, 40}, false, -660},
                      TapCase{"a drag down at the top", {0, -40}, false, -700}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace engine
