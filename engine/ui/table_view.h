#pragma once
// A vertical table: rows stacked from the top of a content node that scrolls inside the view.
//
// Offsets: the content offset is the content node's position in the view, y up, so with content
// height C and view height H an offset of H - C shows row 0 at the top and 0 shows the last row
// at the bottom. A drag keeps the offset within [H - C, max(0, H - C)]; setContentOffset places
// it exactly where it is asked. Rows that reach into the view are asked from the data source as
// they come into view and dropped when they leave it (rows are not reused). The view clips: a row
// partly in it shows only its part inside.
//
// Touches: the table is a layer at its touch priority that does not swallow, so handlers after it
// (the menus of its rows, at a later priority) get the same touch. Once a finger that began in the
// view moves more than the drag threshold up or down, the table takes the touch over: the others
// are cancelled (a row's menu lets go of its item) and the content follows the finger.

#include "engine/scene/layer.h"

#include <map>
#include <vector>

namespace engine {

class TableView;

class TableDataSource {
public:
    virtual ~TableDataSource() = default;
    // Only the height counts; every row spans the view's width.
    virtual Size tableRowSize(TableView* table, int row) = 0;
    virtual int tableRowCount(TableView* table) = 0;
    // A new node for the row, placed by the table so that its content box covers the row.
    virtual Node* tableRowNode(TableView* table, int row) = 0;
};

class TableDelegate {
public:
    virtual ~TableDelegate() = default;
    // After every change of the content offset.
    virtual void tableScrolled(TableView* table) = 0;
};

class TableView : public Layer {
public:
    static constexpr float kDefaultDragThreshold = 10;
    static constexpr int kMaxRows = 100000;

    // Neither the source nor the delegate is retained: they must outlive the table or be cleared.
    static TableView* create(TableDataSource* source, Size viewSize) {
        return make<TableView>(source, viewSize);
    }
    TableView(TableDataSource* source, Size viewSize);

    void setDataSource(TableDataSource* source) { source_ = source; }
    void setDelegate(TableDelegate* delegate) { delegate_ = delegate; }
    Size viewSize() const { return contentSize(); }

    // Asks the source again for the rows and their sizes and shows row 0 at the top.
    void reloadData();
    int rowCount() const { return static_cast<int>(rowTops_.size()); }
    float contentHeight() const { return contentHeight_; }
    // The row's rectangle in the content node, or an empty one for an index out of range.
    Rect rowRect(int row) const;
    // The node of a row in view, or null.
    Node* rowNode(int row) const;

    // Only y counts (x stays 0).
    void setContentOffset(Vec2 offset);
    Vec2 contentOffset() const { return {0, offsetY_}; }
    float minOffsetY() const { return viewSize().height - contentHeight_; }
    float maxOffsetY() const;

    void setDragThreshold(float points) { dragThreshold_ = points; }
    float dragThreshold() const { return dragThreshold_; }
    bool isDragging() const { return dragging_; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;

private:
    void moveTo(float offsetY);
    void fillView();
    void stopTracking();

    TableDataSource* source_;
    TableDelegate* delegate_ = nullptr;
    Node* content_;
    std::vector<float> rowTops_;  // distance of each row's top from the content's top
    std::vector<float> rowHeights_;
    float contentHeight_ = 0;
    float offsetY_ = 0;
    std::map<int, Node*> rows_;  // rows in view, held by the content node
    bool filling_ = false;

    bool tracking_ = false;
    bool dragging_ = false;
    int touchId_ = 0;
    float touchStartY_ = 0;
    float offsetAtStart_ = 0;
    float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace engine
