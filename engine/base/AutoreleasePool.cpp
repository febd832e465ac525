/*
 * Collects references handed over without retaining them, so an object added twice is released
 * twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* ref) { objects_.push_back(ref); }

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // The swap keeps the loop valid when a release adds to objects_.
    draining.swap(objects_);
    for (Ref* ref : draining) ref->release();
}

bool AutoreleasePool::contains(const Ref* ref) const {
    return std::find(objects_.begin(), objects_.end(), ref) != objects_.end();
}

}  // namespace engine
