#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference of every autoreleased object until the pool drains, once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* ref);
    // Releases everything added so far; objects autoreleased while draining wait for the next drain.
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* ref) const;

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
