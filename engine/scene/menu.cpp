/*
 * Turns a touch into a selected picture and, at its end, a callback. An item holds two pictures
 * and shows one at a time, while the menu remembers at most one selected item. A touch that begins
 * on an item selects it, each move selects whatever is under the finger, and the end clears the
 * selection before it activates the item found there.
 */
#include "engine/scene/menu.h"

#include "engine/scene/picture_node.h"

namespace engine {

MenuItemPicture::MenuItemPicture(const std::string& normal, const std::string& selected,
                                 Callback callback)
    : callback_(std::move(callback)) {
    setAnchorPoint({0.5f, 0.5f});
    normal_ = PictureNode::create(normal);
    selectedPicture_ = PictureNode::create(selected);
    // The normal picture alone sets the area that itemAt tests, even while the selected one shows.
    setContentSize(normal_->contentSize());
    for (PictureNode* picture : {normal_, selectedPicture_}) {
        picture->setAnchorPoint({0, 0});
        addChild(picture);
    }
    selectedPicture_->setVisible(false);
}

void MenuItemPicture::setSelected(bool selected) {
    selected_ = selected;
    normal_->setVisible(!selected);
    selectedPicture_->setVisible(selected);
}

void MenuItemPicture::activate() {
    if (!enabled_ || !callback_) return;
    Callback callback = callback_;  // the callback may replace itself or remove the item
    RefPtr<MenuItemPicture> keep(this);
    callback(this);
}

Menu::Menu() {
    setTouchPriority(kDefaultPriority);
    setTouchEnabled(true);
}

bool Menu::visibleUpToRoot() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItemPicture* Menu::itemAt(Vec2 worldPoint) const {
    // A point cut off by a clipping ancestor hits nothing, even within an item's rectangle.
    if (clipsAway(worldPoint)) return nullptr;
    // The item drawn on top wins: walk from the last child.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItemPicture*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(worldPoint);
        Size size = item->contentSize();
        if (Rect(0, 0, size.width, size.height).contains(local)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItemPicture* item) {
    if (selected_.get() == item) return;
    if (selected_) selected_->setSelected(false);
    selected_ = item;
    if (item) item->setSelected(true);
}

bool Menu::onTouchBegan(const Touch& touch) {
    // While an item is selected, another finger's touch is refused.
    if (!visibleUpToRoot() || selected_) return false;
    MenuItemPicture* item = itemAt(touch.location);
    if (!item) return false;
    select(item);
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    select(itemAt(touch.location));
}

void Menu::onTouchEnded(const Touch& touch) {
    // Looked up afresh, so lifting the finger off the items activates nothing. The reference keeps
    // the item alive while select drops the menu's own.
    RefPtr<MenuItemPicture> item = itemAt(touch.location);
    select(nullptr);
    if (item) item->activate();
}

void Menu::onTouchCancelled(const Touch& touch) {
    select(nullptr);
}

void Menu::onExit() {
    // Leaving in mid-touch must not keep an item selected, or onTouchBegan would refuse touches
    // after the menu enters again.
    select(nullptr);
    Layer::onExit();
}

}  // namespace engine
