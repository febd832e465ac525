/*
 * Wraps a counted pointer, with null allowed throughout.
 */
#pragma once

#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Owning handle: retains on construction and assignment, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference and does not take over the creator's: wrapping a new object leaves its
    // count at 2.
    RefPtr(T* ptr) : ptr_(ptr) { safeRetain(ptr_); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : ptr_(other.ptr_) { safeRetain(ptr_); }
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~RefPtr() { safeRelease(ptr_); }

    // The by-value parameter takes the old pointer and releases it on return, which also makes
    // self-assignment work.
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(ptr_, other.ptr_); }

private:
    T* ptr_ = nullptr;
};

}  // namespace engine
