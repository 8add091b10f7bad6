#pragma once
// Targeted single-touch dispatch. Handlers are asked at touch-began in priority order (lower
// number first; among equals the one registered last goes first, so a dialog opened later sits
// on top). A handler that claims the touch gets its moved, ended and cancelled; a claiming
// handler that swallows stops the touch from reaching the handlers after it.
//
// Handlers may be added or removed from inside any callback: a removed handler gets nothing
// more (not even the rest of the current touch); an added one takes part from the next touch.
//
// A claimer may take a touch over for itself (a scrolling view once the finger drags): the other
// claimers get cancelled at once and nothing more of that touch.

#include <map>
#include <memory>
#include <vector>

#include "engine/input/touch.h"

namespace engine {

class Ref;

class TouchDispatcher {
public:
    // `owner` (may be null) is retained while the handler is being called.
    void add(TouchHandler* handler, int priority, bool swallows, Ref* owner = nullptr);
    void remove(TouchHandler* handler);
    bool contains(const TouchHandler* handler) const;
    void setPriority(TouchHandler* handler, int priority);
    // Leaves touch `id` to `handler` alone when it claimed it; the others get their cancelled now.
    void takeOver(TouchHandler* handler, int id);

    void dispatch(TouchPhase phase, int id, Vec2 location);
    // Cancels every touch in progress (the app went to the background).
    void cancelAll();

private:
    struct Entry {
        TouchHandler* handler;
        Ref* owner;
        int priority;
        bool swallows;
        unsigned long order;
        bool removed = false;
    };
    struct Active {
        Touch touch;
        std::vector<std::shared_ptr<Entry>> claimers;
    };
    void sort();
    void deliver(TouchPhase phase, int id, const Active& active);
    // Whether `entry` still claims the live touch `id`; `whenOver` when the touch has ended.
    bool stillClaims(int id, const Entry* entry, bool whenOver) const;

    std::vector<std::shared_ptr<Entry>> entries_;
    std::map<int, Active> active_;
    unsigned long registrations_ = 0;
};

}  // namespace engine
