#include "game/shop/store_dialog.h"

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget_container.h"
#include "game/platform/centred_layout.h"

namespace game {

namespace {

constexpr uint8_t kDimOpacity = 200;

}  // namespace

engine::WidgetContainer* StoreDialog::addLayout(const char* file, int zOrder, int touchPriority,
                                                const char* who, bool dimmed) {
    if (dimmed) {
        addChild(engine::ColorLayer::create({0, 0, 0, kDimOpacity},
                                            engine::Director::shared().windowSize()));
    }
    engine::WidgetContainer* layout = engine::LayoutReader::shared().load(file);
    if (!layout) {
        engine::Log::write("%s: no layout %s", who, file);
        return nullptr;
    }
    layout->setTouchPriority(touchPriority);
    CentreLayoutOnScreen(layout);
    addChild(layout, zOrder);
    setTouchPriority(touchPriority + 1);
    setTouchEnabled(true);
    return layout;
}

}  // namespace game
