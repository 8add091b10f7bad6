#pragma once
// Messages by name between parts of the game that do not know each other. An observation belongs
// to a target (the object that asked for it, usually a layer), a message name and optionally an
// object: an observation with an object hears only posts of that very object, one without hears
// every post of its name.
//
// The callback gets the posted object, or null when the message was posted without one. Most
// receivers only test whether an object came (the coin shop's marker); none should keep it.
//
// Observations may be added and removed from inside a callback. A post calls the observations
// that existed when it started, in the order they were added, skipping any removed meanwhile;
// one added during a post hears from the next post on. The target and the object are retained
// while a callback runs, so a receiver may remove its own node from the tree.
//
// Targets are not retained otherwise: a target removes its observations before it goes (layers
// do it when they leave the stage).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& shared();
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Observing the same name again from the same target replaces the earlier observation.
    void addObserver(Ref* target, const std::string& name, Callback callback,
                     Ref* object = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    bool isObserving(const Ref* target, const std::string& name) const;
    std::size_t observationCount() const { return observations_.size(); }

    void post(const std::string& name, Ref* object = nullptr);

private:
    struct Observation;
    void removeWhere(const std::function<bool(const Observation&)>& match);

    // Shared with the posts in progress, which keep their snapshot alive and see tombstones.
    std::vector<std::shared_ptr<Observation>> observations_;
};

}  // namespace engine
