/*
 * Keeps observations in one list of shared entries and posts by walking a snapshot of the matching
 * ones. Removal marks an entry before erasing it from the list, so a post that still holds the
 * entry sees the mark and passes over it. Adding goes through removal first, which keeps one
 * observation per target and name.
 */
#include "engine/events/notification_center.h"

#include <algorithm>

#include "engine/base/ref.h"

namespace engine {

struct NotificationCenter::Observation {
    Ref* target;
    std::string name;
    Callback callback;
    Ref* object;
    bool removed = false;
};

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::addObserver(Ref* target, const std::string& name, Callback callback,
                                     Ref* object) {
    if (!callback) return;
    // The match ignores `object`, so observing the same name for a different object also replaces
    // the earlier observation. The new one goes to the end of the order.
    removeObserver(target, name);
    observations_.push_back(
        std::make_shared<Observation>(Observation{target, name, std::move(callback), object}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    removeWhere([&](const Observation& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    removeWhere([&](const Observation& o) { return o.target == target; });
}

void NotificationCenter::removeWhere(const std::function<bool(const Observation&)>& match) {
    for (auto& o : observations_) {
        if (match(*o)) {
            o->removed = true;
            o->callback = nullptr;  // captured state goes now, even while a post holds the entry
        }
    }
    observations_.erase(std::remove_if(observations_.begin(), observations_.end(),
                                       [](const auto& o) { return o->removed; }),
                        observations_.end());
}

bool NotificationCenter::isObserving(const Ref* target, const std::string& name) const {
    return std::any_of(observations_.begin(), observations_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::post(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observation>> hearing;
    for (const auto& o : observations_) {
        // A post without an object reaches just the observations that named none.
        if (o->name == name && (!o->object || o->object == object)) hearing.push_back(o);
    }
    RefPtr<Ref> keepObject(object);
    for (const auto& o : hearing) {
        // Tested before the target is touched, because a target that removed its observations may
        // already be gone.
        if (o->removed) continue;  // removed by an earlier callback of this post
        RefPtr<Ref> keepTarget(o->target);
        // `removeWhere` empties the stored callback; calling a copy keeps the running function and
        // its captures alive if it removes itself.
        Callback callback = o->callback;  // the observation may be replaced from inside
        callback(object);
    }
}

}  // namespace engine
