/*
 * Keeps one factory per dialog and uses it to build the dialog and place it over the HUD. Both the
 * factories and the placements are indexed by the HudDialog value, so a dialog must be registered
 * before it is asked for; otherwise the request ends in a log line and null.
 */
#include "game/hud/hud_dialogs.h"

#include <array>
#include <cstddef>

#include "engine/base/log.h"
#include "game/hud/gameshooter_layer.h"

namespace game {

namespace {

struct Placement {
    const char* name;
    int zOrder;
    int tag;
};

// Rows stand in the order of the HudDialog values. A row out of place would give a dialog another
// one's z-order and tag without any error.
constexpr Placement kPlacements[kHudDialogCount] = {
    {"result screen", GameshooterLayer::kZResult, GameshooterLayer::kTagResult},
    {"extra-bubbles offer", GameshooterLayer::kZResult, GameshooterLayer::kTagOffer},
    {"rating prompt", GameshooterLayer::kZResult, GameshooterLayer::kTagOffer},
    {"pause dialog", GameshooterLayer::kZPauseDialog, engine::Node::kNoTag},
    {"skill purchase dialog", GameshooterLayer::kZBuyDialog, engine::Node::kNoTag},
};

std::size_t slotOf(HudDialog dialog) {
    return static_cast<std::size_t>(dialog);
}

std::array<HudDialogFactory, kHudDialogCount>& factories() {
    // Built on first use, so a registration made during static initialisation in another source
    // file still finds a constructed array.
    static std::array<HudDialogFactory, kHudDialogCount> registered;
    return registered;
}

const Placement& placementOf(HudDialog dialog) {
    return kPlacements[slotOf(dialog)];
}

}  // namespace

void setHudDialogFactory(HudDialog dialog, HudDialogFactory factory) {
    factories()[slotOf(dialog)] = std::move(factory);
}

engine::Node* addHudDialog(HudDialog dialog, GameshooterLayer* hud) {
    const HudDialogFactory& factory = factories()[slotOf(dialog)];
    engine::Node* node = factory ? factory(hud) : nullptr;
    const Placement& placement = placementOf(dialog);
    if (!node) {
        engine::Log::write("hud: no %s to show yet", placement.name);
        return nullptr;
    }
    if (placement.tag == engine::Node::kNoTag) {
        hud->addChild(node, placement.zOrder);  // keeps a tag of the dialog's own
    } else {
        hud->addChild(node, placement.zOrder, placement.tag);
    }
    return node;
}

}  // namespace game
