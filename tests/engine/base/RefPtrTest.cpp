#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

// A counted object that says when it goes.
class Tracked : public engine::Ref {
public:
    explicit Tracked(bool& gone) : gone_(gone) {}
    ~Tracked() override { gone_ = true; }

private:
    bool& gone_;
};

}  // namespace

// The helpers hold exactly the creator's one reference: the object goes with its last handle, or
// with the pool's drain once handed to it, never earlier and never twice.
TEST(RefPtr, MadeObjectsLiveExactlyAsLongAsTheirReferences) {
    bool gone = false;
    {
        engine::RefPtr<Tracked> made = engine::makeRef<Tracked>(gone);
        EXPECT_EQ(made->getReferenceCount(), 1u);
        engine::RefPtr<Tracked> copy = made;
        EXPECT_EQ(made->getReferenceCount(), 2u);
    }
    EXPECT_TRUE(gone);

    gone = false;
    Tracked* pooled = engine::adoptRef(new Tracked(gone)).handToPool();
    EXPECT_EQ(pooled->getReferenceCount(), 1u);
    EXPECT_FALSE(gone);
    engine::AutoreleasePool::instance().drain();
    EXPECT_TRUE(gone);
}
