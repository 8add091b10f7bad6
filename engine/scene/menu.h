#pragma once
// A menu of picture items. The menu takes a touch that begins on an enabled, visible item,
// shows that item selected while the finger stays on it, and activates it when the touch ends
// on it. Items are its children; their positions are in the menu's space.

#include <functional>
#include <string>

#include "engine/scene/layer.h"

namespace engine {

class PictureNode;

class MenuItemPicture : public Node {
public:
    using Callback = std::function<void(MenuItemPicture* item)>;
    static MenuItemPicture* create(const std::string& normal, const std::string& selected,
                                   Callback callback = nullptr) {
        return make<MenuItemPicture>(normal, selected, std::move(callback));
    }
    MenuItemPicture(const std::string& normal, const std::string& selected, Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void activate();

    PictureNode* normalPicture() const { return normal_; }
    PictureNode* selectedPicture() const { return selectedPicture_; }

private:
    Callback callback_;
    PictureNode* normal_;
    PictureNode* selectedPicture_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Layer {
public:
    // The default priority of menus: ahead of ordinary layers.
    static constexpr int kDefaultPriority = -128;
    static Menu* create() { return make<Menu>(); }
    Menu();

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;

private:
    MenuItemPicture* itemAt(Vec2 worldPoint) const;
    bool visibleUpToRoot() const;
    void select(MenuItemPicture* item);

    RefPtr<MenuItemPicture> selected_;
};

}  // namespace engine
