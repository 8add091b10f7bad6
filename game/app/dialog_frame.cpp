/*
 * Either tells the host where the dialog's button ends, so the advertisement can go there, or
 * shifts the whole layout by the card's distance from mid-height.
 */
#include "game/app/dialog_frame.h"

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/ui/widget_container.h"
#include "game/platform/centred_layout.h"
#include "game/platform/op_jni.h"

namespace game {

namespace {

constexpr float kDesignHeight = 1280;

}  // namespace

float PlaceDialogCard(engine::WidgetContainer* layout, const char* panel, const char* buttonPanel,
                      const char* button) {
    CentreLayout(layout);
    const engine::Size visible = engine::Director::shared().visibleSize();
    const engine::Widget* card = layout->findWidget(panel);
    if (!card) return 0;
    if (OpJni::isNativeAdsAvailable()) {
        // The host places its advertisement by a fraction of the height, at the button's foot.
        const engine::Widget* holder = layout->findWidget(buttonPanel);
        const engine::Widget* pressed = layout->findWidget(button);
        if (holder && pressed) {
            const float cardY = card->position().y - (kDesignHeight - visible.height) * 0.5f;
            // The holder's offset is scaled by the card, the button's height by the holder: cardY
            // 640, offset -200, height 100 and scales of 1 give 390, sent as about 0.30 of a 1280
            // height.
            const float foot = cardY + holder->position().y * card->scale() -
                               pressed->contentSize().height * holder->scale() * 0.5f;
            OpJni::showNativeAdByPosin(foot / visible.height);
        }
        return 0;
    }
    // Negative when the card sits below the middle, which raises the layout: 540 in a height of
    // 1280 gives -100.
    const float down = card->position().y - visible.height * 0.5f;
    layout->setPosition(layout->position().x, layout->position().y - down);
    return down;
}

}  // namespace game
