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
    static std::array<HudDialogFactory, kHudDialogCount> registered;
    return registered;
}

}  // namespace

void setHudDialogFactory(HudDialog dialog, HudDialogFactory factory) {
    factories()[slotOf(dialog)] = std::move(factory);
}

engine::Node* makeHudDialog(HudDialog dialog, GameshooterLayer* hud) {
    const HudDialogFactory& factory = factories()[slotOf(dialog)];
    return factory ? factory(hud) : nullptr;
}

engine::Node* addHudDialog(HudDialog dialog, GameshooterLayer* hud) {
    engine::Node* node = makeHudDialog(dialog, hud);
    if (!node) {
        engine::Log::write("hud: no %s to show yet", hudDialogName(dialog));
        return nullptr;
    }
    const int tag = hudDialogTag(dialog);
    if (tag == engine::Node::kNoTag) {
        hud->addChild(node, hudDialogZOrder(dialog));  // keeps a tag of the dialog's own
    } else {
        hud->addChild(node, hudDialogZOrder(dialog), tag);
    }
    return node;
}

int hudDialogZOrder(HudDialog dialog) {
    return kPlacements[slotOf(dialog)].zOrder;
}

int hudDialogTag(HudDialog dialog) {
    return kPlacements[slotOf(dialog)].tag;
}

const char* hudDialogName(HudDialog dialog) {
    return kPlacements[slotOf(dialog)].name;
}

}  // namespace game
