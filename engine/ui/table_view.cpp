/*
 * Lays out rows by height and keeps nodes only for the rows that reach into the view. reloadData
 * measures the rows into running tops and heights, then moveTo, the common path for reloads, code
 * and drags, stores the offset, shifts the content node and has fillView drop and request row
 * nodes. Touch handlers follow one finger and feed moveTo a clamped offset once the drag threshold
 * is passed. Data source, delegate and cancelled touch handlers run in the middle of this work, so
 * state is rechecked after some of those calls.
 */
#include "engine/ui/table_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/director/director.h"

namespace engine {

namespace {
bool visibleUpToRoot(const Node* node) {
    for (; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}
}  // namespace

TableView::TableView(TableDataSource* source, Size viewSize) : source_(source) {
    setContentSize(viewSize);
    // Rows scrolled out of the view do not show beside it.
    setClipsToBounds(true);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    content_ = Node::create();
    addChild(content_);
}

// Never below minOffsetY, so the drag clamp has a valid range. Content 100 high in a view of 300
// gives 200 for both limits, which pins the rows to the top.
float TableView::maxOffsetY() const {
    return std::max(0.0f, minOffsetY());
}

Rect TableView::rowRect(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    float top = contentHeight_ - rowTops_[row];
    return Rect(0, top - rowHeights_[row], viewSize().width, rowHeights_[row]);
}

Node* TableView::rowNode(int row) const {
    auto it = rows_.find(row);
    return it == rows_.end() ? nullptr : it->second;
}

void TableView::reloadData() {
    RefPtr<TableView> keep(this);  // the source may do anything, even remove the table
    for (auto& [row, node] : rows_) {
        if (node) content_->removeChild(node);
    }
    rows_.clear();
    rowTops_.clear();
    rowHeights_.clear();
    int count = source_ ? source_->tableRowCount(this) : 0;
    if (count > kMaxRows) {
        Log::write("table: %d rows asked, showing the first %d", count, kMaxRows);
        count = kMaxRows;
    }
    float top = 0;
    for (int row = 0; row < count; ++row) {
        float height = source_->tableRowSize(this, row).height;
        // Written as a negated comparison so that NaN is caught along with negative heights.
        if (!(height >= 0) || !std::isfinite(height)) {
            Log::write("table: row %d has no usable height; it takes none", row);
            height = 0;
        }
        rowTops_.push_back(top);
        rowHeights_.push_back(height);
        top += height;
    }
    contentHeight_ = top;
    content_->setContentSize({viewSize().width, contentHeight_});
    moveTo(minOffsetY());
}

void TableView::setContentOffset(Vec2 offset) {
    moveTo(offset.y);
}

void TableView::moveTo(float offsetY) {
    bool moved = offsetY != offsetY_;
    offsetY_ = offsetY;
    content_->setPosition(0, offsetY);
    fillView();
    // Told only after fillView, so the delegate finds the rows for the new offset already in
    // place.
    if (moved && delegate_) delegate_->tableScrolled(this);
}

void TableView::fillView() {
    if (filling_) return;  // a source that scrolls from inside tableRowNode
    RefPtr<TableView> keep(this);
    filling_ = true;
    // The view shows the content between these distances from the content's top.
    const float viewTop = contentHeight_ + offsetY_ - viewSize().height;
    const float viewBottom = contentHeight_ + offsetY_;
    // This empty range stands when there are no rows.
    int first = 0;
    int last = -1;
    if (rowCount() > 0) {
        // Rows ending below the view's top edge, starting above its bottom edge.
        first = static_cast<int>(std::upper_bound(rowTops_.begin(), rowTops_.end(), viewTop) -
                                 rowTops_.begin()) -
                1;
        first = std::max(first, 0);
        // Past the end of the content this leaves first beyond last, so no row is shown.
        if (rowTops_[first] + rowHeights_[first] <= viewTop) ++first;
        // With rows 100 high and the view spanning 150 to 300, first is 1 and last is 2; a row
        // starting exactly at 300 stays out.
        last = static_cast<int>(std::lower_bound(rowTops_.begin(), rowTops_.end(), viewBottom) -
                                rowTops_.begin()) -
               1;
    }
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (it->second) content_->removeChild(it->second);
        it = rows_.erase(it);
    }
    for (int row = first; row <= last && source_; ++row) {
        if (rows_.count(row)) continue;
        Node* node = source_->tableRowNode(this, row);
        // A null is stored too, so the source is not asked again for this row while it stays in
        // view.
        rows_[row] = node;
        if (!node) {
            Log::write("table: the data source gave no node for row %d", row);
            continue;
        }
        Rect rect = rowRect(row);
        Vec2 anchor = node->anchorPoint();
        Size size = node->contentSize();
        // With anchor y 0.5, a node 80 high in a row whose foot is at 150 is placed at 190.
        node->setPosition(rect.origin.x + anchor.x * size.width,
                          rect.origin.y + anchor.y * size.height);
        content_->addChild(node);
    }
    filling_ = false;
}

bool TableView::onTouchBegan(const Touch& touch) {
    if (tracking_ || !visibleUpToRoot(this)) return false;
    Vec2 local = convertToNodeSpace(touch.location);
    Size view = viewSize();
    if (!Rect(0, 0, view.width, view.height).contains(local)) return false;
    tracking_ = true;
    dragging_ = false;
    touchId_ = touch.id;
    touchStartY_ = local.y;
    offsetAtStart_ = offsetY_;
    return true;
}

void TableView::onTouchMoved(const Touch& touch) {
    if (!tracking_ || touch.id != touchId_) return;
    float moved = convertToNodeSpace(touch.location).y - touchStartY_;
    if (!dragging_) {
        if (!(std::fabs(moved) > dragThreshold_)) return;
        dragging_ = true;
        RefPtr<TableView> keep(this);  // the cancelled handlers may remove the table
        Director::shared().touchDispatcher().takeOver(this, touch.id);
        // Leaving the scene during the takeover resets tracking through onExit, and the drag must
        // then stop here.
        if (!tracking_) return;
    }
    moveTo(std::clamp(offsetAtStart_ + moved, minOffsetY(), maxOffsetY()));
}

void TableView::onTouchEnded(const Touch& touch) {
    if (touch.id == touchId_) stopTracking();
}

void TableView::onTouchCancelled(const Touch& touch) {
    if (touch.id == touchId_) stopTracking();
}

void TableView::stopTracking() {
    tracking_ = false;
    dragging_ = false;
}

void TableView::onExit() {
    // Otherwise an interrupted touch would leave tracking_ set and onTouchBegan would refuse later
    // ones.
    stopTracking();
    Layer::onExit();
}

}  // namespace engine
