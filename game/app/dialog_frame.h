#pragma once
// What the dialogs over a level share: the dimmed backdrop that keeps touches from reaching what
// lies below and the card placed in the middle of the visible area (their buttons' press
// feedback is game/platform/press_feedback.h).

#include <cstdint>

#include "engine/input/touch.h"
#include "engine/scene/layer.h"

namespace engine {
class Widget;
class WidgetContainer;
}  // namespace engine

namespace game {

// Black over the whole visible area. It takes every touch that no widget above it takes, so a
// wide screen's margins beside a layout's frame do not reach the field either.
class DialogBackdrop : public engine::ColorLayer {
public:
    static DialogBackdrop* create(uint8_t opacity = 200) {
        return engine::make<DialogBackdrop>(opacity);
    }
    explicit DialogBackdrop(uint8_t opacity);

    bool onTouchBegan(const engine::Touch& touch) override;
};

// A dialog's layout on this screen: centred across (game/platform/centred_layout.h), and the card
// `panel` in the middle of the visible height. When the host has a native advertisement it is
// shown under the card's button (`button` in `buttonPanel`) instead, and the card stays where
// the layout puts it. Returns how far the layout moved down (0 in that case or without a card).
float PlaceDialogCard(engine::WidgetContainer* layout, const char* panel, const char* buttonPanel,
                      const char* button);

}  // namespace game
