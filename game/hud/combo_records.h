#pragma once
// The live combo animations of the HUD, one record per entry of the configuration's
// "ComboFontParam" (counters) and "ComboArmParam" (badges), in file order. A record whose
// armature could not be made keeps no armature and never plays.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>

#include "engine/armature/armature.h"
#include "engine/base/ref.h"
#include "engine/scene/labels.h"

namespace game {

// A counter: the combo number with its suffix, shown inside an animation.
struct COMBOFONTWITHHIT {
    int num = 0;  // upper bound of its combo band
    engine::RefPtr<engine::Armature> arm;
    engine::RefPtr<engine::DigitLabel> label;  // none without a matching glyph sheet
    std::string displayname;                   // the movement that shows it
    std::string addstr;                        // printed after the number
};

// A badge: either a ladder badge, shown while the combo is in its band, or a `current` one,
// played at every combo of exactly `num`.
struct COMBOARMWITHHIT {
    int num = 0;
    bool current = false;
    engine::RefPtr<engine::Armature> arm;
    std::string displayname;
    bool shown = false;  // a ladder badge on show
};

}  // namespace game
