/*
 * Stores raw pointers and does the reference counting by hand: adding retains, removing releases,
 * and lookups return borrowed pointers. Null objects and bad indices assert, and where asserts are
 * compiled out they change nothing or give null. Removal takes the pointer out of the list before
 * releasing it, since the release may delete the object and run code that uses this array.
 */
#include "engine/base/Array.h"

#include <algorithm>
#include <cassert>

namespace engine {

Array* Array::create() {
    auto* array = new Array();
    array->autorelease();
    return array;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(std::size_t index) const {
    assert(index < items_.size());
    return index < items_.size() ? items_[index] : nullptr;
}

Ref* Array::lastObject() const { return items_.empty() ? nullptr : items_.back(); }

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

// Compares addresses, not contents. Null is never stored, so looking for it gives npos.
std::size_t Array::indexOfObject(const Ref* object) const {
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? npos : static_cast<std::size_t>(it - items_.begin());
}

void Array::addObject(Ref* object) {
    assert(object);
    if (!object) return;
    object->retain();
    items_.push_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    // An index equal to the count is allowed and appends.
    assert(object && index <= items_.size());
    if (!object || index > items_.size()) return;
    object->retain();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), object);
}

void Array::removeObject(Ref* object) {
    std::size_t index = indexOfObject(object);
    if (index != npos) removeObjectAtIndex(index);
}

void Array::removeObjectAtIndex(std::size_t index) {
    assert(index < items_.size());
    if (index >= items_.size()) return;
    Ref* object = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void Array::removeLastObject() {
    if (!items_.empty()) removeObjectAtIndex(items_.size() - 1);
}

// Swapping the list out first means that destructors run by the releases find the array already
// empty.
void Array::removeAllObjects() {
    std::vector<Ref*> held;
    held.swap(items_);
    for (Ref* object : held) object->release();
}

}  // namespace engine
