#pragma once
// What every dialog, and every screen made of a layout (the title, the level map), is built on:
// the dimmed backdrop, its layout loaded from the content, the busy flag that keeps a second tap
// from acting while the card leaves, and the layout's "Add" when it shows and "Remove" before it
// goes. Where the layout stands is the dialog's (game/platform/centred_layout.h); its buttons'
// press feedback is game/platform/press_feedback.h.

#include <cstdint>
#include <functional>

#include "engine/input/touch.h"
#include "engine/scene/layer.h"

namespace engine {
class WidgetContainer;
}

namespace game {

// Black over the whole visible area. Unless told otherwise it takes every touch that no widget
// above it takes, so a wide screen's margins beside a layout's frame do not reach the field
// either; a dialog that takes those touches itself passes `takesTouches` false.
class DialogBackdrop : public engine::ColorLayer {
public:
    static constexpr uint8_t kOpacity = 200;

    static DialogBackdrop* create(uint8_t opacity = kOpacity, bool takesTouches = true) {
        return engine::make<DialogBackdrop>(opacity, takesTouches);
    }
    DialogBackdrop(uint8_t opacity, bool takesTouches);

    bool onTouchBegan(const engine::Touch& touch) override;
};

class Dialog : public engine::Layer {
public:
    engine::WidgetContainer* getLayout() const { return layout_; }
    // True from the tap that closes the dialog until it has gone.
    bool getBusy() const { return busy_; }

protected:
    // How a dialog plays its "Remove": for good (it then goes), or for now, hiding while another
    // dialog opens over it, to come back with playEnter.
    enum class Leave { ForGood, ForNow };

    // Loads the layout `file` as the dialog's own (not yet added); null, logged with `who`,
    // when it cannot be loaded.
    engine::WidgetContainer* loadLayout(const char* file, const char* who);
    // The layout's "Add", `entered` when it ends. A "Remove" still playing (a dialog hidden for
    // now) stops first. Without a layout or its "Add", `entered` runs at once: the buttons it
    // enables must not stay dead for want of an animation.
    void playEnter(const std::function<void()>& entered = nullptr);
    // The layout's "Remove", `left` when it ends, or at once without a layout or its "Remove"
    // (the dialog must not stay for want of it; `left` may then remove it, so its caller touches
    // nothing of the dialog after this returns). For good: busy from now on. For now: the busy
    // flag is left alone and an "Add" still playing stops first. False, and nothing played,
    // when it was busy already.
    bool playLeave(const std::function<void()>& left, Leave how = Leave::ForGood);

    engine::WidgetContainer* layout_ = nullptr;
    bool busy_ = false;
};

}  // namespace game
