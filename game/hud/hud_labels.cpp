/*
 * Writes the current level number and the configured price into labels of the HUD layout.
 * `findWidgets` comes first, since `show` works on the pointers it stores.
 */
#include "game/hud/hud_labels.h"

#include <string>

#include "engine/ui/label_widgets.h"
#include "game/data/ui_config.h"
#include "game/hud/hud_look.h"
#include "game/hud/hud_widgets.h"
#include "game/state/user_data.h"

namespace game {

void HudLabels::findWidgets(const engine::WidgetContainer* layout) {
    level_ = findLabel(layout, "AtlasLabel_level", true);
    add5Gold_ = findLabel(layout, "add5_cornnumber", false);
    levelText_ = findLabel(layout, "main_level_l", false);
}

void HudLabels::show() const {
    const UiConfig& config = *UiConfig::getInstance();
    const std::string level = std::to_string(UserData::sharedUserData()->curLevel);
    setLabelText(level_, level);
    // The cast gives null for an absent label or another kind of widget, which skips only the
    // font, size and colour.
    if (auto* text = dynamic_cast<engine::TextLabelWidget*>(levelText_)) {
        const MAINLVPARAM& look = config.mainlvparam;
        text->setFont(look.fonttype);
        text->setFontSize(static_cast<float>(look.fontsize));
        text->setTextColor(colourOf(look.colorr, look.colorg, look.colorb));
    }
    // Uses the stored pointer, not the cast one, so the text does not depend on the widget's kind;
    // level 12 reads "LV.12".
    setLabelText(levelText_, "LV." + level);
    setLabelText(add5Gold_, std::to_string(config.mainadd5.goldnumber));
}

}  // namespace game
