#pragma once

#include <cstdint>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// `create` factories hand that reference to the autorelease pool, containers retain what they hold.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the current autorelease pool, which releases it when it drains.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned refCount_ = 1;
};

// Retain / release helpers that tolerate null.
inline void safeRetain(Ref* ref) {
    if (ref) ref->retain();
}
inline void safeRelease(Ref* ref) {
    if (ref) ref->release();
}

}  // namespace engine
