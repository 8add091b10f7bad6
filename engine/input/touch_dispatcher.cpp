/*
 * Decides at touch-began which handlers claim a touch, then sends its later phases to those
 * claimers. Entries are shared between the sorted list, the snapshots and the live touches, so the
 * `removed` flag set in one place is seen in all of them. Each live touch sits in `active_` under
 * its id; an ending touch leaves that map before its callbacks run, and `stillClaims` relies on
 * this to tell a finished touch from one that was taken over.
 */
#include "engine/input/touch_dispatcher.h"

#include <algorithm>

#include "engine/base/ref.h"

namespace engine {

void TouchDispatcher::add(TouchHandler* handler, int priority, bool swallows, Ref* owner) {
    if (!handler || contains(handler)) return;
    entries_.push_back(
        std::make_shared<Entry>(Entry{handler, owner, priority, swallows, ++registrations_}));
    sort();
}

void TouchDispatcher::remove(TouchHandler* handler) {
    for (auto& e : entries_) {
        if (e->handler == handler) e->removed = true;
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed; }),
        entries_.end());
}

bool TouchDispatcher::contains(const TouchHandler* handler) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->handler == handler; });
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    for (auto& e : entries_) {
        if (e->handler == handler) e->priority = priority;
    }
    sort();
}

// Entries with (priority, order) of (0, 1), (0, 2) and (-1, 3) end up as 3, 2, 1: the lowest
// priority first, then the newer of the equals.
void TouchDispatcher::sort() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->order > b->order;
    });
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 location) {
    if (phase == TouchPhase::Began) {
        auto lost = active_.find(id);
        // A second began for a live id means its end never came, so the old claimers get a cancel
        // before the id is reused.
        if (lost != active_.end()) {  // a lost "up"
            Active cancelled = lost->second;
            active_.erase(lost);
            deliver(TouchPhase::Cancelled, id, cancelled);
        }
        Active& active = active_[id];
        active.touch = Touch{id, location, location, location};
        active.claimers.clear();
        // Ask a snapshot: handlers added meanwhile wait for the next touch.
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            RefPtr<Ref> keep(e->owner);
            if (!e->handler->onTouchBegan(active.touch)) continue;
            // Such an entry neither claims the touch nor swallows it, so the handlers after it are
            // still asked.
            if (e->removed) continue;  // removed itself while claiming
            active.claimers.push_back(e);
            if (e->swallows) break;
        }
        return;
    }
    auto it = active_.find(id);
    if (it == active_.end()) return;  // moved or ended without a began
    Touch& touch = it->second.touch;
    touch.previousLocation = touch.location;
    touch.location = location;
    // Delivery works on a copy because callbacks can change the live touch or its claimers, for
    // example through `takeOver`.
    Active active = it->second;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) active_.erase(it);
    deliver(phase, id, active);
}

// With the touch still in `active_` the current claimers decide. With it gone, `whenOver` does:
// true for an ended or cancelled touch, false for a move whose touch was cancelled by an earlier
// callback.
bool TouchDispatcher::stillClaims(int id, const Entry* entry, bool whenOver) const {
    auto it = active_.find(id);
    if (it == active_.end()) return whenOver;
    const auto& claimers = it->second.claimers;
    return std::any_of(claimers.begin(), claimers.end(),
                       [&](const auto& e) { return e.get() == entry; });
}

void TouchDispatcher::deliver(TouchPhase phase, int id, const Active& active) {
    // A moved touch goes only to those that still claim it (one may take it over meanwhile);
    // an ended or cancelled one is no longer live, so the claimers of the copy get it.
    const bool over = phase != TouchPhase::Moved;
    for (auto& e : active.claimers) {
        if (e->removed || !stillClaims(id, e.get(), over)) continue;
        RefPtr<Ref> keep(e->owner);
        switch (phase) {
            case TouchPhase::Moved:
                e->handler->onTouchMoved(active.touch);
                break;
            case TouchPhase::Ended:
                e->handler->onTouchEnded(active.touch);
                break;
            case TouchPhase::Cancelled:
                e->handler->onTouchCancelled(active.touch);
                break;
            case TouchPhase::Began:
                break;
        }
    }
}

void TouchDispatcher::takeOver(TouchHandler* handler, int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    auto& claimers = it->second.claimers;
    auto mine = std::find_if(claimers.begin(), claimers.end(),
                             [&](const auto& e) { return e->handler == handler && !e->removed; });
    if (mine == claimers.end()) return;
    Active others = it->second;
    // The copy has the same order, so the offset carries over: with claimers A, B, C and B taking
    // over, offset 1 is erased and A and C remain to be cancelled.
    others.claimers.erase(others.claimers.begin() + (mine - claimers.begin()));
    // Narrowed before the cancels go out, so a move being delivered at this moment skips the
    // others as well.
    claimers = {*mine};
    for (auto& e : others.claimers) {
        if (e->removed) continue;
        RefPtr<Ref> keep(e->owner);
        e->handler->onTouchCancelled(others.touch);
    }
}

void TouchDispatcher::cancelAll() {
    std::map<int, Active> all;
    // Emptying the map first makes every touch count as over, which lets `stillClaims` pass its
    // claimers.
    all.swap(active_);
    for (auto& [id, active] : all) deliver(TouchPhase::Cancelled, id, active);
}

}  // namespace engine
