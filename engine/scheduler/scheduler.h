#pragma once
// Per-frame updates and timers. Targets are not retained while scheduled (a node unschedules
// itself when it is cleaned up or destroyed) but are retained while their callback runs.
//
// Safe to call from inside a callback: scheduling, unscheduling (this timer, another, or all of a
// target), pausing. New entries start on the next frame; removed ones are never called again.
// Order of calls in a frame: updates by priority (lower first), then by arrival; then timers by
// arrival.
//
// A per-frame update may be put to sleep: it costs nothing per frame until it is woken, and then
// it is back in its old place, told how much time it missed (the frames it was not called for,
// paused time left out), as if it had been called all along.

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

    // From the target's own update call, after its work for the frame: no more calls until
    // woken. Nothing for a target without an update.
    void sleepUpdate(Ref* target);
    bool isUpdateAsleep(const Ref* target) const;
    // The seconds of frames the sleeping update was not called for; 0 when it was not asleep.
    // It is called again from the next frame, or from this one when its place comes after the
    // update running now.
    double wakeUpdate(Ref* target);

    void update(float dt);

private:
    struct Entry;
    // What a target has scheduled, so that unscheduling (every node does it as it goes) looks
    // at that alone rather than at every entry.
    struct Targeted {
        Entry* update = nullptr;  // live, wherever it is kept
        unsigned timers = 0;      // live
    };
    void add(std::unique_ptr<Entry> entry);
    // Into the updates or the timers, out of the frame's calls.
    void place(std::unique_ptr<Entry> entry);
    // Where the entry goes among the updates: by priority, then by arrival.
    std::size_t updateSlot(const Entry& entry) const;
    Entry* updateOf(const Ref* target) const;
    bool hasTimers(const Ref* target) const;
    // The target's update when it is set aside asleep.
    Entry* setAside(const Ref* target) const;
    // Out of asleep_, whose last entry takes its place.
    std::unique_ptr<Entry> takeFromAsleep(Entry& entry);
    // Marks a live entry removed; the compaction after the next calls lets it go.
    void remove(Entry& entry);
    // The target's live timers, or only the one with `key`.
    void removeTimers(const Ref* target, const std::string* key);
    void compact();

    std::vector<std::unique_ptr<Entry>> updates_;
    std::vector<std::unique_ptr<Entry>> timers_;
    std::vector<std::unique_ptr<Entry>> pending_;
    std::vector<std::unique_ptr<Entry>> asleep_;  // set aside, each knowing its place
    std::unordered_map<const Ref*, bool> paused_;
    std::unordered_map<const Ref*, Targeted> byTarget_;
    bool updating_ = false;
    bool needsCompaction_ = false;
    std::size_t callingUpdate_ = 0;  // index of the update being called
    unsigned long arrivals_ = 0;
    double clock_ = 0;     // the sum of the frame times so far
    float frameTime_ = 0;  // of the frame being updated
};

}  // namespace engine
