/*
 * Passes a key to each registered handler through a reversed snapshot of the list, so handlers can
 * come and go during the callbacks without disturbing the walk.
 */
#include "engine/input/key_dispatcher.h"

#include <algorithm>

#include "engine/base/ref.h"

namespace engine {

void KeyDispatcher::add(KeyHandler* handler, Ref* owner) {
    // Adding a handler again changes nothing: it keeps its place and its first owner.
    if (!handler || contains(handler)) return;
    entries_.push_back(std::make_shared<Entry>(Entry{handler, owner}));
}

void KeyDispatcher::remove(KeyHandler* handler) {
    for (auto& e : entries_) {
        if (e->handler == handler) e->removed = true;
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed; }),
        entries_.end());
}

bool KeyDispatcher::contains(const KeyHandler* handler) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->handler == handler; });
}

void KeyDispatcher::dispatch(Key key) {
    std::vector<std::shared_ptr<Entry>> snapshot(entries_.rbegin(), entries_.rend());
    for (auto& e : snapshot) {
        // The snapshot still holds entries removed by an earlier handler; the flag stops their
        // owner and handler pointers from being used.
        if (e->removed) continue;
        RefPtr<Ref> keep(e->owner);
        if (key == Key::Back) {
            e->handler->onBackKey();
        } else {
            e->handler->onMenuKey();
        }
    }
}

}  // namespace engine
