#pragma once
// What the dialogs of the free coins and the videos add to the store's dialogs: the root scene
// as their delegate and named buttons with tags.

#include "engine/ui/widget.h"
#include "game/shop/store_dialog.h"

namespace game {

class UiDelegate;

class RewardDialog : public StoreDialog {
public:
    // The root scene, told of the dialog's outcome; may stay empty (the dialog then removes
    // itself).
    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }
    UiDelegate* getDelegate() const { return delegate_; }

protected:
    // The widget `name` of the layout with `tag`, its touches going to `listener`; null, logged,
    // when the layout has none.
    engine::Widget* listen(const char* name, int tag, engine::Widget::TouchListener listener);
    // The dialog's closing: `tag` and the dialog go to the delegate, or without one the dialog
    // removes itself.
    void closeWithTag(int tag);

    UiDelegate* delegate_ = nullptr;
};

}  // namespace game
