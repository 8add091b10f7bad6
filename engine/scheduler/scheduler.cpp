#include "engine/scheduler/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ref.h"

namespace engine {

namespace {
// Frame times are sums of 1/60; a timer due "at" a frame must not slip to the next one.
constexpr double kTimeEpsilon = 1e-6;
constexpr std::size_t kNotSetAside = static_cast<std::size_t>(-1);
}  // namespace

struct Scheduler::Entry {
    Ref* target = nullptr;
    std::string key;  // empty for a per-frame update
    Callback callback;
    int priority = 0;
    bool isUpdate = false;
    bool removed = false;
    bool asleep = false;
    bool pending = false;                 // waits in pending_ for the end of the frame's calls
    std::size_t asleepAt = kNotSetAside;  // its place in asleep_ once set aside there
    unsigned long arrival = 0;
    double sleptAt = 0;    // the clock when it fell asleep, moved on by paused time
    double pausedAt = -1;  // while asleep and paused
    double interval = 0;
    double wait = 0;  // until the next call
    double sinceLast = 0;
    unsigned callsLeft = kForever;  // or forever
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::add(std::unique_ptr<Entry> entry) {
    Targeted& of = byTarget_[entry->target];
    if (entry->isUpdate) {
        of.update = entry.get();
    } else {
        ++of.timers;
    }
    if (updating_) {
        entry->pending = true;
        pending_.push_back(std::move(entry));
        return;
    }
    place(std::move(entry));
}

void Scheduler::place(std::unique_ptr<Entry> entry) {
    entry->pending = false;
    if (entry->isUpdate) {
        const std::size_t slot = updateSlot(*entry);
        updates_.insert(updates_.begin() + static_cast<std::ptrdiff_t>(slot), std::move(entry));
    } else {
        timers_.push_back(std::move(entry));
    }
}

std::size_t Scheduler::updateSlot(const Entry& entry) const {
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry,
                               [](const Entry& a, const auto& b) {
                                   return a.priority < b->priority ||
                                          (a.priority == b->priority && a.arrival < b->arrival);
                               });
    return static_cast<std::size_t>(at - updates_.begin());
}

void Scheduler::scheduleUpdate(Ref* target, Callback callback, int priority) {
    unscheduleUpdate(target);
    auto entry = std::make_unique<Entry>();
    entry->arrival = ++arrivals_;
    entry->target = target;
    entry->callback = std::move(callback);
    entry->priority = priority;
    entry->isUpdate = true;
    add(std::move(entry));
}

Scheduler::Entry* Scheduler::updateOf(const Ref* target) const {
    auto found = byTarget_.find(target);
    return found != byTarget_.end() ? found->second.update : nullptr;
}

void Scheduler::remove(Entry& entry) {
    auto of = byTarget_.find(entry.target);
    if (entry.isUpdate) {
        of->second.update = nullptr;
    } else {
        --of->second.timers;
    }
    if (!of->second.update && of->second.timers == 0) byTarget_.erase(of);
    entry.removed = true;
    needsCompaction_ = true;
    // Captured state goes now, or at the end of the update that is running.
    if (!updating_) entry.callback = nullptr;
}

bool Scheduler::hasTimers(const Ref* target) const {
    auto found = byTarget_.find(target);
    return found != byTarget_.end() && found->second.timers > 0;
}

void Scheduler::removeTimers(const Ref* target, const std::string* key) {
    if (!hasTimers(target)) return;
    for (auto* list : {&timers_, &pending_}) {
        for (auto& e : *list) {
            if (!e->removed && !e->isUpdate && e->target == target && (!key || e->key == *key)) {
                remove(*e);
            }
        }
    }
}

Scheduler::Entry* Scheduler::setAside(const Ref* target) const {
    Entry* entry = updateOf(target);
    return entry && entry->asleepAt != kNotSetAside ? entry : nullptr;
}

std::unique_ptr<Scheduler::Entry> Scheduler::takeFromAsleep(Entry& entry) {
    const std::size_t at = entry.asleepAt;
    std::unique_ptr<Entry> taken = std::move(asleep_[at]);
    if (at + 1 != asleep_.size()) {
        asleep_[at] = std::move(asleep_.back());
        asleep_[at]->asleepAt = at;
    }
    asleep_.pop_back();
    taken->asleepAt = kNotSetAside;
    return taken;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Entry* entry = updateOf(target);
    if (!entry) return;
    remove(*entry);
    // Set aside, it is never called: it can go at once.
    if (entry->asleepAt != kNotSetAside) takeFromAsleep(*entry);
}

void Scheduler::sleepUpdate(Ref* target) {
    Entry* entry = updateOf(target);
    // Still waiting in pending_, it has not started: there is nothing to put to sleep yet.
    if (!entry || entry->pending || entry->asleep) return;
    entry->asleep = true;
    entry->sleptAt = clock_;
    needsCompaction_ = true;
    if (!updating_) compact();
}

bool Scheduler::isUpdateAsleep(const Ref* target) const {
    const Entry* entry = updateOf(target);
    return entry && entry->asleep;
}

double Scheduler::wakeUpdate(Ref* target) {
    Entry* sleeper = updateOf(target);
    if (!sleeper) return 0;
    if (sleeper->asleepAt == kNotSetAside) {
        // Fallen asleep in this frame's calls and not yet set aside: it has had this frame.
        sleeper->asleep = false;
        return 0;
    }
    std::unique_ptr<Entry> entry = takeFromAsleep(*sleeper);
    entry->asleep = false;
    double until = entry->pausedAt >= 0 ? entry->pausedAt : clock_;
    const double missed = until - entry->sleptAt;
    entry->pausedAt = -1;
    const std::size_t slot = updateSlot(*entry);
    updates_.insert(updates_.begin() + static_cast<std::ptrdiff_t>(slot), std::move(entry));
    if (!updating_) return missed;
    if (slot <= callingUpdate_) {
        ++callingUpdate_;  // its place in this frame has passed: the frame counts as missed
        return missed;
    }
    return missed - frameTime_;  // it is called later in this frame
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay) {
    unschedule(target, key);
    auto entry = std::make_unique<Entry>();
    entry->arrival = ++arrivals_;
    entry->target = target;
    entry->key = key;
    entry->callback = std::move(callback);
    entry->interval = std::max(0.0f, interval);
    entry->wait = delay > 0 ? delay : entry->interval;
    entry->callsLeft = repeat == kForever ? kForever : repeat + 1;
    add(std::move(entry));
}

void Scheduler::scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay) {
    schedule(target, key, std::move(callback), 0, 0, delay);
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    removeTimers(target, &key);
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    if (!hasTimers(target)) return false;
    auto live = [&](const std::vector<std::unique_ptr<Entry>>& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& e) {
            return !e->removed && !e->isUpdate && e->target == target && e->key == key;
        });
    };
    return live(timers_) || live(pending_);
}

void Scheduler::unscheduleAll(Ref* target) {
    unscheduleUpdate(target);
    removeTimers(target, nullptr);
    paused_.erase(target);
}

void Scheduler::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    for (auto& e : updates_) {
        if (e->asleep && !e->removed) {
            e->asleepAt = asleep_.size();
            asleep_.push_back(std::move(e));
        }
    }
    for (auto* list : {&updates_, &timers_, &pending_}) {
        // Those set aside asleep leave an empty place.
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [](const auto& e) { return !e || e->removed; }),
                    list->end());
    }
}

void Scheduler::pauseTarget(Ref* target) {
    paused_[target] = true;
    Entry* sleeper = setAside(target);
    if (sleeper && sleeper->pausedAt < 0) sleeper->pausedAt = clock_;
}
void Scheduler::resumeTarget(Ref* target) {
    paused_.erase(target);
    Entry* sleeper = setAside(target);
    if (sleeper && sleeper->pausedAt >= 0) {
        sleeper->sleptAt += clock_ - sleeper->pausedAt;
        sleeper->pausedAt = -1;
    }
}
bool Scheduler::isTargetPaused(const Ref* target) const {
    return !paused_.empty() && paused_.count(target) != 0;
}

void Scheduler::update(float dt) {
    updating_ = true;
    clock_ += dt;
    frameTime_ = dt;
    // Called in place: while updating, a removed entry keeps its callback until the compaction
    // after the calls, so a callback that unschedules itself never destroys itself mid-call.
    auto call = [](Entry& e, float elapsed) {
        RefPtr<Ref> keep(e.target);  // the callback may drop the last reference to its target
        e.callback(elapsed);
    };
    // By member index: an update woken during the calls is put back in its place.
    for (callingUpdate_ = 0; callingUpdate_ < updates_.size(); ++callingUpdate_) {
        Entry& e = *updates_[callingUpdate_];
        if (e.removed || e.asleep || isTargetPaused(e.target)) continue;
        call(e, dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Entry& e = *timers_[i];
        if (e.removed || isTargetPaused(e.target)) continue;
        e.sinceLast += dt;
        if (e.sinceLast + kTimeEpsilon < e.wait) continue;
        float elapsed = static_cast<float>(e.sinceLast);
        e.sinceLast =
            e.interval > 0 ? std::max(0.0, std::fmod(e.sinceLast - e.wait, e.interval)) : 0;
        if (e.sinceLast + kTimeEpsilon >= e.interval) e.sinceLast = 0;
        e.wait = e.interval;
        bool last = e.callsLeft != kForever && --e.callsLeft == 0;
        if (last) remove(e);  // before the call, so a reschedule from inside survives
        call(e, elapsed);
        if (last) e.callback = nullptr;
    }
    updating_ = false;
    compact();
    std::vector<std::unique_ptr<Entry>> arrived;
    arrived.swap(pending_);
    for (auto& e : arrived) {
        if (!e->removed) place(std::move(e));
    }
}

}  // namespace engine
