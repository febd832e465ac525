// The main of every test program: GoogleTest, plus a drain of the autorelease pool after each test,
// so that what a test creates without stepping a frame is released before LeakSanitizer looks.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override { engine::AutoreleasePool::instance().drain(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return RUN_ALL_TESTS();
}
