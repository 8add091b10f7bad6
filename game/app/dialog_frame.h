#pragma once
// Where the dialogs over a level stand: their card in the middle of the visible area, or at the
// layout's place above the host's advertisement (the rest of a dialog is game/platform/dialog.h).

namespace engine {
class WidgetContainer;
}  // namespace engine

namespace game {

// A dialog's layout on this screen: centred across (game/platform/centred_layout.h), and the card
// `panel` in the middle of the visible height. When the host has a native advertisement it is
// shown under the card's button (`button` in `buttonPanel`) instead, and the card stays where
// the layout puts it. Returns how far the layout moved down (0 in that case or without a card).
float PlaceDialogCard(engine::WidgetContainer* layout, const char* panel, const char* buttonPanel,
                      const char* button);

}  // namespace game
