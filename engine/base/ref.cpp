/*
 * Drops references, either at once or when the shared pool drains, one release for each
 * `autorelease`.
 */
#include "engine/base/ref.h"

#include <algorithm>
#include <cassert>

#include "engine/base/release_pool.h"

namespace engine {

void Ref::release() {
    assert(references_ > 0);
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::shared().add(this);
    return this;
}

ReleasePool& ReleasePool::shared() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    std::vector<Ref*> draining;
    // Swapped out first: a destructor may autorelease more objects, and growing the vector being
    // walked would invalidate the loop.
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
