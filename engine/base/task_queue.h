#pragma once
// Work handed over from other threads, run later on the thread that drains the queue. The
// director keeps one for its main thread and drains it at the start of every frame, so code on
// any thread can have the game do something without touching the scene graph itself.
//
// The only thread-safe part of the engine: `post` and `pending` may be called from any thread,
// `runAll` only from the thread that owns the queue.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class TaskQueue {
public:
    using Task = std::function<void()>;
    // More than this many waiting tasks means the other side is broken, not busy: further ones
    // are refused (logged on the next drain) rather than let memory grow without bound.
    static constexpr std::size_t kMaxPending = 4096;

    // Queues `task` behind the ones already waiting. False, and the task dropped, when the queue
    // is full or the task empty.
    bool post(Task task);
    // Runs, in arrival order, the tasks that were waiting when it was called; tasks they post
    // wait for the next call. Returns how many ran.
    std::size_t runAll();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    std::size_t refused_ = 0;  // since the last drain
};

}  // namespace engine
