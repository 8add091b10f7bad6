#pragma once
// What one shot did, seen from outside the game: from the touch on, the grid bubbles whose
// removal began and those that began to fall, and the cell and key of the bubble the shot
// placed.
//
// It holds no reference to any bubble: one would keep a bubble, and with it its body in the
// world, alive longer than the game does. It remembers the children of the bubble layer by their
// addresses, and after every frame looks only at what changed: the children that left or came
// (told by the layer's count of child changes; the layer keeps its children's order, so the
// lists are then compared side by side, and only where they differ is an address looked up),
// and the bubbles whose flags were set
// (Bubble::changedBubbles). A bubble that left the layer without being seen flagged was taken
// out of play at once: its removal began too. (An address can only come back for a new bubble
// once the old one has left the layer and been seen gone, which takes a frame.)

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/bubble.h"
#include "game/core/grid.h"
#include "tools/bubblesim/address_table.h"

namespace game {
class MapLayer;
}

namespace bubblesim {

class ShotObserver {
public:
    ShotObserver() { game::Bubble::startKeepingChanges(); }
    ~ShotObserver() { game::Bubble::stopKeepingChanges(); }
    ShotObserver(const ShotObserver&) = delete;
    ShotObserver& operator=(const ShotObserver&) = delete;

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
    // What a child of the layer is to the count. A child that is no bubble, or a bubble that has
    // no cell yet (a skill shot bursting at the ceiling), is not counted until it takes one.
    enum class Fate : uint8_t { InPlay, Removed, Fell, OutOfGrid, NotABubble };
    static Fate fateOf(const game::Bubble& bubble);
    // The fate of a child just come, or just given a cell; counted when `counting`.
    Fate arrival(const game::MapLayer& map, const engine::Node& child, bool counting);
    // Compares the layer's children with the last look's, counting and forgetting those that
    // left; `arrived_` gets the places of those that came.
    void compareChildren(const std::vector<engine::Node*>& children);

    AddressTable<Fate> fates_;                 // of the layer's children at the last look
    const engine::Node* seenLayer_ = nullptr;  // the layer of seen_, and its count of changes
    unsigned long seenChildChanges_ = 0;
    std::vector<engine::Node*> seen_;   // those children, in their order
    std::vector<std::size_t> arrived_;  // places in the children: scratch for a look
    std::vector<const engine::Node*> departed_, moved_;  // scratch for the comparison
    int removed_ = 0;
    int fell_ = 0;
    bool placed_ = false;
    game::RowCol target_;
    std::string key_;
};

}  // namespace bubblesim
