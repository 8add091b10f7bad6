#include "game/platform/centred_layout.h"

#include "engine/director/director.h"
#include "engine/ui/widget_container.h"

namespace game {

void CentreLayout(engine::WidgetContainer* layout) {
    const engine::Widget* root = layout->rootWidget();
    if (!root) return;
    const float spare = engine::Director::shared().visibleSize().width - root->contentSize().width;
    if (spare > 0) layout->setPosition(spare * 0.5f, layout->position().y);
}

}  // namespace game
