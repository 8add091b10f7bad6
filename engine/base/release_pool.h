#pragma once
// The per-frame release pool: objects handed over with `autorelease` lose that reference when
// the director drains the pool at the end of each frame.

#include <vector>

namespace engine {

class Ref;

class ReleasePool {
public:
    static ReleasePool& shared();
    // What nobody took is released at exit too, so leak checkers report only real leaks.
    ~ReleasePool() { drain(); }
    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far. Objects autoreleased while draining wait for the next
    // drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
