#pragma once
// The colour-blind mode's marks. Every colour's bubble armature (and the "symbol_N" armature the
// HUD shows over a goal picture) carries bones named "symbol_rim", "symbol" and, for the marks
// with a hole, "symbol_cut" (content/Bubble/symbols, scripts/content/make_art.py); they are shown
// only while the mode is on. Kinds without a colour have no such bones and are left alone.

namespace engine {
class Armature;
}

namespace game {

// Shows or hides the armature's mark; nothing for an armature without one.
void ShowColorSymbol(engine::Armature* armature, bool shown);

// ShowColorSymbol with the player's switch.
void ShowColorSymbolAsSet(engine::Armature* armature);

// The armature that shows colour `colorIndex`'s mark alone; nothing for a number out of range.
engine::Armature* CreateColorSymbol(int colorIndex);

}  // namespace game
