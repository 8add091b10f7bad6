/*
 * Holds one factory per closing screen and calls it on request, so the HUD needs no knowledge of
 * the screens' classes.
 */
#include "game/hud/level_end_dialogs.h"

#include <array>
#include <cstddef>

namespace game {

namespace {

std::array<LevelEndDialogFactory, 3>& factories() {
    // Built on first use, so registering works even from another file's static initialiser.
    static std::array<LevelEndDialogFactory, 3> registered;
    return registered;
}

std::size_t slotOf(LevelEndDialog dialog) {
    // The enumerator's value is the slot, Result 0 to RatingPrompt 2; a fourth enumerator needs a
    // larger array.
    return static_cast<std::size_t>(dialog);
}

}  // namespace

void setLevelEndDialogFactory(LevelEndDialog dialog, LevelEndDialogFactory factory) {
    factories()[slotOf(dialog)] = std::move(factory);
}

engine::Node* makeLevelEndDialog(LevelEndDialog dialog, GameshooterLayer* hud) {
    const LevelEndDialogFactory& factory = factories()[slotOf(dialog)];
    return factory ? factory(hud) : nullptr;
}

const char* levelEndDialogName(LevelEndDialog dialog) {
    switch (dialog) {
        case LevelEndDialog::Result:
            return "result screen";
        case LevelEndDialog::ExtraBubblesOffer:
            return "extra-bubbles offer";
        case LevelEndDialog::RatingPrompt:
            return "rating prompt";
    }
    return "dialog";
}

}  // namespace game
