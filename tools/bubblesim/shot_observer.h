#pragma once
// What one shot did, seen from outside the game: from the touch on, the grid bubbles whose
// removal began and those that began to fall, and the cell and key of the bubble the shot
// placed.
//
// It holds no reference to any bubble: one would keep a bubble, and with it its body in the
// world, alive longer than the game does. After every frame it looks at the bubbles of the
// bubble layer and remembers each by its address. A bubble that left the layer between two
// looks without being seen flagged was taken out of play at once: its removal began too.
// (An address can only come back for a new bubble once the old one has left the layer and been
// seen gone, which takes a frame.)
//
// A look costs little more than a walk over the layer's children: they keep their order from
// frame to frame, so each is found at or just after the place of the last one found, and only
// a bubble still in play is looked into; a search of the whole last look is the rare fallback.
// After a frame that set no bubble's flag (Bubble::stateChanges) and left the layer's children
// as they were, there is nothing new to see and the look stops there.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/grid.h"

namespace engine {
class Node;
}
namespace game {
class Bubble;
class MapLayer;
}  // namespace game

namespace bubblesim {

class ShotObserver {
public:
    // Before the touch: what is there now is known, and what already happened is not counted.
    void start(const game::MapLayer& map);
    // After every frame.
    void observe(const game::MapLayer& map);

    int removed() const { return removed_; }
    int fell() const { return fell_; }
    bool placed() const { return placed_; }
    game::RowCol target() const { return target_; }
    const std::string& key() const { return key_; }

private:
    enum class Fate : uint8_t { InPlay, Removed, Fell };
    struct Seen {
        const game::Bubble* bubble;
        Fate fate;
        bool seenAgain;  // in the look under way
    };
    static Fate fateOf(const game::Bubble& bubble);
    void look(const game::MapLayer& map, bool counting);
    // The entry of `bubble` in the last look, searched from `cursor` on; null for a new bubble.
    Seen* findKnown(const game::Bubble* bubble, std::size_t& cursor);
    // The same by the index of the last look's addresses, built at its first use.
    Seen* findIndexed(const game::Bubble* bubble);
    std::size_t slotOf(const game::Bubble* bubble) const;

    std::vector<Seen> known_, now_;     // in the order of the layer's children
    std::vector<uint32_t> knownSlots_;  // the entries of known_ by address, built when needed
    bool knownIndexBuilt_ = false;
    unsigned long seenStateChanges_ = 0;
    std::vector<engine::Node*> seenChildren_;
    int removed_ = 0;
    int fell_ = 0;
    bool placed_ = false;
    game::RowCol target_;
    std::string key_;
};

}  // namespace bubblesim
