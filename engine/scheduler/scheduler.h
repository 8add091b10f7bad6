#pragma once
// Per-frame updates and timers. Targets are not retained while scheduled (a node unschedules
// itself when it is cleaned up or destroyed) but are retained while their callback runs.
//
// Safe to call from inside a callback: scheduling, unscheduling (this timer, another, or all of a
// target), pausing. New entries start on the next frame; removed ones are never called again.
// Order of calls in a frame: updates by priority (lower first), then by arrival; then timers by
// arrival.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kForever = 0xFFFFFFFFu;

    Scheduler();
    ~Scheduler();

    // One update per frame for `target`; scheduling again replaces the callback.
    void scheduleUpdate(Ref* target, Callback callback, int priority = 0);
    void unscheduleUpdate(Ref* target);

    // Calls `callback` after `delay`, then every `interval` seconds (every frame when 0),
    // `repeat` more times or forever. The same target and key again replaces the timer.
    void schedule(Ref* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = kForever, float delay = 0);
    void scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;
    // Updates and timers of the target.
    void unscheduleAll(Ref* target);

    // A paused target keeps its updates and timers but gets no calls.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

private:
    struct Entry;
    void add(std::unique_ptr<Entry> entry);
    void removeWhere(const std::function<bool(const Entry&)>& match);
    void compact();

    std::vector<std::unique_ptr<Entry>> updates_;
    std::vector<std::unique_ptr<Entry>> timers_;
    std::vector<std::unique_ptr<Entry>> pending_;
    std::unordered_map<const Ref*, bool> paused_;
    bool updating_ = false;
};

}  // namespace engine
