/*
 * Counts what a shot takes out of play by comparing the bubble layer with the look before. start()
 * resets the tallies and takes a baseline without counting; each observe() then counts the changes
 * against known_, which look() rebuilds from what it just saw.
 */
#include "tools/bubblesim/shot_observer.h"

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

void ShotObserver::look(const game::MapLayer& map, bool counting) {
    const engine::Node* layer = map.bubbleLayer();
    if (!layer) return;
    std::unordered_map<const game::Bubble*, Fate> now;
    for (const engine::Node* child : layer->children()) {
        const auto* bubble = dynamic_cast<const game::Bubble*>(child);
        if (!bubble) continue;
        const auto before = known_.find(bubble);
        const bool isNew = before == known_.end();
        if (isNew && !bubble->inGrid()) continue;  // a skill shot bursting at the ceiling
        // Only the first new bubble in the target cell is taken as the shot's; later ones leave
        // target_ and key_ alone.
        if (isNew && counting && !placed_ && bubble->cell() == map.getTargetCell()) {
            placed_ = true;
            target_ = bubble->cell();
            key_ = bubble->data().key;
        }
        const Fate was = isNew ? Fate::InPlay : before->second;
        // A fate other than InPlay is final, so a bubble flagged as removed that later falls is
        // counted once.
        const Fate is = was == Fate::InPlay ? fateOf(*bubble) : was;
        if (counting && was == Fate::InPlay) {
            removed_ += is == Fate::Removed;
            fell_ += is == Fate::Fell;
        }
        now.emplace(bubble, is);
    }
    if (counting) {
        // A bubble last seen InPlay and now gone counts as removed; one already counted carries
        // another fate and is passed over.
        for (const auto& [bubble, fate] : known_) {
            if (fate == Fate::InPlay && !now.count(bubble)) ++removed_;
        }
    }
    known_ = std::move(now);
}

}  // namespace bubblesim
