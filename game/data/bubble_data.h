#pragma once
// The bubble catalogue "CSV/Bubble.csv": one row per kind of grid bubble, named by key from the
// level files, the launcher's pool and the level goals.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>
#include <vector>

#include "game/data/catalogue.h"

namespace game {

// The rules a bubble follows, from the catalogue's column 11. A number no rule knows keeps its
// value and follows none of these.
enum class BubbleKind {
    Ordinary = 0,   // matches by key and falls when cut off
    Air = 1,        // popped by a fired bubble that touches it; stays when cut off
    Lightning = 2,  // clears its whole row
    Rock = 3,       // broken when an ordinary neighbour is removed; stays when cut off
    BlackHole = 4,  // swallows fired bubbles and breaks at the third
    WoodenBox = 5,  // no rule of its own; stays when cut off
    Gem = 6,        // a piece of a gem spread over several cells
};

// One bubble kind, plus the piece and colour index its level entry gives it. Every bubble
// keeps its own copy.
struct BUBBLE_DATA {
    std::string key;        // column 0
    std::string colorText;  // 1: the colour number as text
    std::string armName;    // 2: armature name; a pattern filled with colorIndex in body mode "1"
    std::string text3, text4, text5, text6, text7;  // 3 to 7: kept, unused
    std::string bodyMode;  // 8: "0" armature and round body, "1" gem armature and shape
    std::string armFile;   // 9: armature file; a pattern with two numbers when armFileCount > 0
    int armFileCount = 0;  // 10: numbered armature files; above 0 the kind spreads to neighbours
    BubbleKind kind = BubbleKind::Ordinary;  // 11
    int piece = 0;         // from the level entry's "I"; 0 carries the armature and body
    int colorIndex = 0;    // from the level entry's "C"
    std::string scoreKey;  // 13: handed to the floating score label
};

class BubbleData : public Catalogue<BubbleData, BUBBLE_DATA> {
public:
    static constexpr const char* kFile = "CSV/Bubble.csv";

    static BubbleData* SharedBubbleDate() { return shared(); }
    const std::vector<BUBBLE_DATA>& GetBubbleDate() const { return records(); }
    BUBBLE_DATA GetBubbleDateByKey(const std::string& key) const { return byKey(key); }
};

// The armature name a bubble of this kind is drawn with: in body mode "1" the catalogue's name
// filled with the bubble's colour index, otherwise the name itself. Empty when the pattern is
// refused (see FormatIntPattern).
std::string BubbleArmatureName(const BUBBLE_DATA& bubble);

}  // namespace game
