/*
 * Shows the shots left as a digit label and restyles it as they run out; createLabel comes first,
 * since show and reduce use the label unconditionally.
 */
#include "game/hud/hud_shots.h"

#include <string>

#include "engine/scene/labels.h"
#include "game/core/map_layer.h"
#include "game/core/world_tags.h"
#include "game/data/ui_config.h"
#include "game/hud/hud_look.h"

namespace game {

void HudShots::createLabel(MapLayer* map) {
    const LAVEBUBBLEPARAM& look = UiConfig::getInstance()->lavebubbleparam;
    label = engine::DigitLabel::create("0 ", look.atlaspng, look.width, look.height, '0');
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(map->getReadyPos(ReadySlot::ShotsLeft));
    label->setScale(look.scal);
    map->addChild(label, kZReadyBubble);
}

void HudShots::show() const {
    label->setText(std::to_string(left));
}

void HudShots::reduce(int n) {
    left -= n;
    show();
    for (const LAVEBUBBLECOLOR& band : UiConfig::getInstance()->lavebubblecolor) {
        // The first band whose num exceeds the shots left wins, so band order matters: with nums 5
        // and 10, 3 left takes the first, 7 the second.
        if (band.num <= left) continue;
        label->setColor(colourOf(band.colorr, band.colorg, band.colorb));
        label->setScaleX(band.scalx);
        label->setScaleY(band.scaly);
        break;
    }
}

}  // namespace game
