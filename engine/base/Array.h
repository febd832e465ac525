#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// An ordered list of engine objects that retains what it holds.
class Array : public Ref {
public:
    static Array* create();
    ~Array() override;

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const;
    bool containsObject(const Ref* object) const;
    // Index of the first occurrence, or npos.
    std::size_t indexOfObject(const Ref* object) const;

    void addObject(Ref* object);
    void insertObject(Ref* object, std::size_t index);
    // Removes the first occurrence; nothing when absent.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects();
    // Stable sort by a strict weak order on the held objects.
    template <class Less>
    void sort(Less less);

    // Iteration gives borrowed pointers; iterate a copy (`items()`) when the body may change the array.
    std::vector<Ref*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return items_.end(); }
    const std::vector<Ref*>& items() const { return items_; }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    Array() = default;
    std::vector<Ref*> items_;
};

}  // namespace engine

#include <algorithm>

template <class Less>
void engine::Array::sort(Less less) {
    std::stable_sort(items_.begin(), items_.end(), less);
}
