#include "engine/scheduler/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ref.h"

namespace engine {

namespace {
// Frame times are sums of 1/60; a timer due "at" a frame must not slip to the next one.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Entry {
    Ref* target = nullptr;
    std::string key;  // empty for a per-frame update
    Callback callback;
    int priority = 0;
    bool isUpdate = false;
    bool removed = false;
    double interval = 0;
    double wait = 0;  // until the next call
    double sinceLast = 0;
    unsigned callsLeft = kForever;  // or forever
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::add(std::unique_ptr<Entry> entry) {
    if (updating_) {
        pending_.push_back(std::move(entry));
        return;
    }
    if (entry->isUpdate) {
        auto at = std::upper_bound(
            updates_.begin(), updates_.end(), entry,
            [](const auto& a, const auto& b) { return a->priority < b->priority; });
        updates_.insert(at, std::move(entry));
    } else {
        timers_.push_back(std::move(entry));
    }
}

void Scheduler::scheduleUpdate(Ref* target, Callback callback, int priority) {
    unscheduleUpdate(target);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(callback);
    entry->priority = priority;
    entry->isUpdate = true;
    add(std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    removeWhere([target](const Entry& e) { return e.isUpdate && e.target == target; });
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay) {
    unschedule(target, key);
    auto entry = std::make_unique<Entry>();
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
    removeWhere([&](const Entry& e) { return !e.isUpdate && e.target == target && e.key == key; });
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    auto live = [&](const std::vector<std::unique_ptr<Entry>>& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& e) {
            return !e->removed && !e->isUpdate && e->target == target && e->key == key;
        });
    };
    return live(timers_) || live(pending_);
}

void Scheduler::unscheduleAll(Ref* target) {
    removeWhere([target](const Entry& e) { return e.target == target; });
    paused_.erase(target);
}

void Scheduler::removeWhere(const std::function<bool(const Entry&)>& match) {
    for (auto* list : {&updates_, &timers_, &pending_}) {
        for (auto& e : *list) {
            if (!e->removed && match(*e)) {
                e->removed = true;
                // Captured state goes now, or at the end of the update that is running.
                if (!updating_) e->callback = nullptr;
            }
        }
    }
    if (!updating_) compact();
}

void Scheduler::compact() {
    for (auto* list : {&updates_, &timers_, &pending_}) {
        list->erase(
            std::remove_if(list->begin(), list->end(), [](const auto& e) { return e->removed; }),
            list->end());
    }
}

void Scheduler::pauseTarget(Ref* target) {
    paused_[target] = true;
}
void Scheduler::resumeTarget(Ref* target) {
    paused_.erase(target);
}
bool Scheduler::isTargetPaused(const Ref* target) const {
    return !paused_.empty() && paused_.count(target) != 0;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Called in place: while updating, a removed entry keeps its callback until the compaction
    // after the calls, so a callback that unschedules itself never destroys itself mid-call.
    auto call = [](Entry& e, float elapsed) {
        RefPtr<Ref> keep(e.target);  // the callback may drop the last reference to its target
        e.callback(elapsed);
    };
    for (size_t i = 0; i < updates_.size(); ++i) {
        Entry& e = *updates_[i];
        if (e.removed || isTargetPaused(e.target)) continue;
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
        if (last) e.removed = true;  // before the call, so a reschedule from inside survives
        call(e, elapsed);
        if (last) e.callback = nullptr;
    }
    updating_ = false;
    compact();
    std::vector<std::unique_ptr<Entry>> arrived;
    arrived.swap(pending_);
    for (auto& e : arrived) add(std::move(e));
}

}  // namespace engine
