/*
 * Counts a shot's effects from a table that maps each child of the bubble layer to its last known
 * fate. start() fills the table without counting, and must come before the shot's first observe().
 * Each observe() then settles the children that left, the bubbles whose flags changed, and last
 * the ones that arrived. A bubble is counted when its fate turns from InPlay, or on arrival if it
 * is already flagged, so later flags on it add nothing. The list of changed bubbles belongs to
 * game::Bubble and is emptied by both methods.
 */
#include "tools/bubblesim/shot_observer.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "game/core/map_layer.h"
#include "game/core/world_tags.h"

namespace bubblesim {

namespace {

// A bubble's key in the table is the address of its node.
const void* addressOf(const engine::Node* node) {
    return node;
}

}  // namespace

ShotObserver::Fate ShotObserver::fateOf(const game::Bubble& bubble) {
    // A falling bubble is flagged removing as well: the fall decides.
    if (bubble.getIsfall()) return Fate::Fell;
    if (bubble.getIsWaitRemove() || bubble.getIsRemoving() || bubble.getIsRemove() ||
        bubble.tag() == game::kTagRemovingBubble) {
        return Fate::Removed;
    }
    return Fate::InPlay;
}

// With `counting` false, as start() calls it, this only sorts the child into a fate: a bubble
// already at the target cell is not taken for the one the shot placed.
ShotObserver::Fate ShotObserver::arrival(const game::MapLayer& map, const engine::Node& child,
                                         bool counting) {
    // Bubble is final: its type alone says a child is one.
    if (typeid(child) != typeid(game::Bubble)) return Fate::NotABubble;
    const auto& bubble = static_cast<const game::Bubble&>(child);
    if (!bubble.inGrid()) return Fate::OutOfGrid;
    // Only the first bubble found at the target cell in a shot is taken. Its key is copied, so it
    // can still be read after the bubble is gone.
    if (counting && !placed_ && bubble.cell() == map.getTargetCell()) {
        placed_ = true;
        target_ = bubble.cell();
        key_ = bubble.data().key;
    }
    const Fate fate = fateOf(bubble);
    if (counting) {
        removed_ += fate == Fate::Removed;
        fell_ += fate == Fate::Fell;
    }
    return fate;
}

void ShotObserver::start(const game::MapLayer& map) {
    removed_ = fell_ = 0;
    placed_ = false;
    target_ = game::kNotInGrid;
    key_.clear();
    // Flags set before this point are read straight from the bubbles below, so the first observe()
    // should hear only of later ones.
    game::Bubble::forgetChanges();
    seen_.clear();
    seenLayer_ = nullptr;
    const engine::Node* layer = map.bubbleLayer();
    fates_.clear(layer ? layer->childCount() : 0);
    // Here seenLayer_ stays null, so a layer that turns up later differs from it and its children
    // are taken as arrivals.
    if (!layer) return;
    for (const engine::Node* child : layer->children()) {
        fates_.insert(addressOf(child), arrival(map, *child, false));
    }
    seen_.assign(layer->children().begin(), layer->children().end());
    seenLayer_ = layer;
    seenChildChanges_ = layer->childChanges();
}

// Walks the old and new lists side by side. From A B C D to A C D E: B meets C, which is known, so
// B is put down as departed; C and D match; E is unknown and arrives at place 3. From A B C to B C
// A: A is first put down as departed, then found among the leftovers, and so is struck off again
// as moved.
void ShotObserver::compareChildren(const std::vector<engine::Node*>& children) {
    departed_.clear();
    moved_.clear();
    std::size_t at = 0, place = 0;
    while (at < seen_.size() && place < children.size()) {
        if (seen_[at] == children[place]) {
            ++at;
            ++place;
        } else if (fates_.find(addressOf(children[place]))) {
            departed_.push_back(seen_[at++]);  // or moved on, if it comes later
        } else {
            arrived_.push_back(place++);
        }
    }
    departed_.insert(departed_.end(), seen_.begin() + static_cast<std::ptrdiff_t>(at), seen_.end());
    for (; place < children.size(); ++place) {
        if (fates_.find(addressOf(children[place]))) {
            moved_.push_back(children[place]);
        } else {
            arrived_.push_back(place);
        }
    }
    // A child that changed places in the order was passed over above, not gone.
    if (!moved_.empty()) {
        // std::less gives a total order over unrelated pointers, which a plain < does not promise
        // and the sort and binary search need.
        const std::less<const engine::Node*> before;
        std::sort(moved_.begin(), moved_.end(), before);
        departed_.erase(std::remove_if(departed_.begin(), departed_.end(),
                                       [&](const engine::Node* child) {
                                           return std::binary_search(moved_.begin(), moved_.end(),
                                                                     child, before);
                                       }),
                        departed_.end());
    }
    // Every child in seen_ has an entry in fates_, so the lookup needs no null check. One that had
    // been Removed or Fell is already counted, and one without a cell or that is no bubble never
    // counts.
    for (const engine::Node* gone : departed_) {
        removed_ += *fates_.find(addressOf(gone)) == Fate::InPlay;
        fates_.erase(addressOf(gone));
    }
}

void ShotObserver::observe(const game::MapLayer& map) {
    const engine::Node* layer = map.bubbleLayer();
    if (!layer) return;
    const std::vector<engine::Node*>& children = layer->children();
    const std::vector<const game::Bubble*>& changed = game::Bubble::changedBubbles();
    const bool sameChildren = layer == seenLayer_ && layer->childChanges() == seenChildChanges_;
    if (changed.empty() && sameChildren) return;
    arrived_.clear();
    // Must come before the loop over `changed`: a bubble flagged and gone within the same frame is
    // counted here as removed and loses its entry, so the loop passes over it instead of counting
    // it twice.
    if (!sameChildren) compareChildren(children);
    for (const game::Bubble* bubble : changed) {
        // The lookup uses the address alone; the bubble is read only once it is known to be a
        // child of the layer.
        Fate* fate = fates_.find(addressOf(bubble));
        if (!fate) continue;  // elsewhere than in the layer, or just come
        if (*fate == Fate::InPlay) {
            *fate = fateOf(*bubble);
            removed_ += *fate == Fate::Removed;
            fell_ += *fate == Fate::Fell;
        } else if (*fate == Fate::OutOfGrid && bubble->inGrid()) {
            // Having just taken a cell, it is treated like a newcomer, so that arrival() can also
            // recognise it as the placed bubble.
            arrived_.push_back(static_cast<std::size_t>(
                std::find(children.begin(), children.end(), bubble) - children.begin()));
        }
    }
    game::Bubble::forgetChanges();
    // The first to come at the target cell is the one placed: in the order of the children.
    std::sort(arrived_.begin(), arrived_.end());
    for (std::size_t place : arrived_) {
        const engine::Node* child = children[place];
        const Fate fate = arrival(map, *child, true);
        // An entry exists already for a bubble that was waiting for a cell; a new child has none.
        if (Fate* known = fates_.find(addressOf(child))) {
            *known = fate;
        } else {
            fates_.insert(addressOf(child), fate);
        }
    }
    if (!sameChildren) {
        seen_.assign(children.begin(), children.end());
        seenLayer_ = layer;
        seenChildChanges_ = layer->childChanges();
    }
}

}  // namespace bubblesim
