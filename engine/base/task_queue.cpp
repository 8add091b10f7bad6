/*
 * Guards the waiting tasks and the refusal count with one mutex, held just long enough to add,
 * swap or count, never while a task runs.
 */
#include "engine/base/task_queue.h"

#include <utility>

#include "engine/base/log.h"

namespace engine {

bool TaskQueue::post(Task task) {
    if (!task) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (tasks_.size() >= kMaxPending) {
        ++refused_;  // the log is not thread-safe: the drain reports it
        return false;
    }
    tasks_.push_back(std::move(task));
    return true;
}

std::size_t TaskQueue::runAll() {
    std::vector<Task> waiting;
    std::size_t refused = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting.swap(tasks_);
        std::swap(refused, refused_);
    }
    if (refused > 0) {
        Log::write("task queue: %zu tasks refused, more than %zu were waiting", refused,
                   kMaxPending);
    }
    // The lock is free by now, so a task may call `post` without deadlock; its task goes into
    // `tasks_`, not the vector being walked.
    for (Task& task : waiting) task();
    return waiting.size();
}

std::size_t TaskQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
