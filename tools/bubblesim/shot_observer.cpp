#include "tools/bubblesim/shot_observer.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/core/world_tags.h"

namespace bubblesim {

ShotObserver::Fate ShotObserver::fateOf(const game::Bubble& bubble) {
    // A falling bubble is flagged removing as well: the fall decides.
    if (bubble.getIsfall()) return Fate::Fell;
    if (bubble.getIsWaitRemove() || bubble.getIsRemoving() || bubble.getIsRemove() ||
        bubble.tag() == game::kTagRemovingBubble) {
        return Fate::Removed;
    }
    return Fate::InPlay;
}

void ShotObserver::start(const game::MapLayer& map) {
    known_.clear();
    removed_ = fell_ = 0;
    placed_ = false;
    target_ = game::kNotInGrid;
    key_.clear();
    look(map, false);
}

void ShotObserver::observe(const game::MapLayer& map) {
    look(map, true);
}

ShotObserver::Seen* ShotObserver::findKnown(const game::Bubble* bubble, std::size_t& cursor) {
    constexpr std::size_t kLookAhead = 64;
    const std::size_t end = std::min(known_.size(), cursor + kLookAhead);
    for (std::size_t i = cursor; i < end; ++i) {
        if (known_[i].bubble == bubble) {
            cursor = i + 1;
            return &known_[i];
        }
    }
    Seen* found = findIndexed(bubble);
    if (found) cursor = static_cast<std::size_t>(found - known_.data()) + 1;
    return found;
}

std::size_t ShotObserver::slotOf(const game::Bubble* bubble) const {
    const auto address = reinterpret_cast<std::uintptr_t>(bubble);
    return static_cast<std::size_t>((address >> 4) * 0x9E3779B97F4A7C15ull) &
           (knownSlots_.size() - 1);
}

ShotObserver::Seen* ShotObserver::findIndexed(const game::Bubble* bubble) {
    // An open table of the last look's entries (their place + 1; 0 is free), at most half full.
    if (!knownIndexBuilt_) {
        std::size_t slots = 16;
        while (slots < 2 * known_.size()) slots *= 2;
        knownSlots_.assign(slots, 0);
        for (std::size_t i = 0; i < known_.size(); ++i) {
            std::size_t slot = slotOf(known_[i].bubble);
            while (knownSlots_[slot] != 0) slot = (slot + 1) & (slots - 1);
            knownSlots_[slot] = static_cast<uint32_t>(i + 1);
        }
        knownIndexBuilt_ = true;
    }
    for (std::size_t slot = slotOf(bubble); knownSlots_[slot] != 0;
         slot = (slot + 1) & (knownSlots_.size() - 1)) {
        Seen& seen = known_[knownSlots_[slot] - 1];
        if (seen.bubble == bubble) return &seen;
    }
    return nullptr;
}

void ShotObserver::look(const game::MapLayer& map, bool counting) {
    const engine::Node* layer = map.bubbleLayer();
    if (!layer) return;
    const std::vector<engine::Node*>& children = layer->children();
    if (counting && game::Bubble::stateChanges() == seenStateChanges_ &&
        children == seenChildren_) {
        return;
    }
    seenStateChanges_ = game::Bubble::stateChanges();
    seenChildren_ = children;
    now_.clear();
    knownIndexBuilt_ = false;
    std::size_t cursor = 0;
    for (const engine::Node* child : children) {
        // Bubble is final: its type alone says a child is one.
        if (typeid(*child) != typeid(game::Bubble)) continue;
        const auto* bubble = static_cast<const game::Bubble*>(child);
        Seen* before = findKnown(bubble, cursor);
        const bool isNew = before == nullptr;
        if (isNew && !bubble->inGrid()) continue;  // a skill shot bursting at the ceiling
        if (isNew && counting && !placed_ && bubble->cell() == map.getTargetCell()) {
            placed_ = true;
            target_ = bubble->cell();
            key_ = bubble->data().key;
        }
        if (before) before->seenAgain = true;
        const Fate was = isNew ? Fate::InPlay : before->fate;
        const Fate is = was == Fate::InPlay ? fateOf(*bubble) : was;
        if (counting && was == Fate::InPlay) {
            removed_ += is == Fate::Removed;
            fell_ += is == Fate::Fell;
        }
        now_.push_back({bubble, is, false});
    }
    if (counting) {
        for (const Seen& seen : known_) removed_ += seen.fate == Fate::InPlay && !seen.seenAgain;
    }
    known_.swap(now_);
}

}  // namespace bubblesim
