/*
 * Pins the values a new objBox holds before a loader fills it, with isFloor as the one flag that
 * starts true.
 */
#include <gtest/gtest.h>

#include "data/objBox.h"

namespace {

TEST(ObjBox, StartsWithTheRecordDefaults) {
    auto* box = new objBox();
    EXPECT_EQ(box->type, -1);
    EXPECT_EQ(box->kind, -1);
    EXPECT_TRUE(box->isFloor);
    EXPECT_FALSE(box->isDrawn || box->isCeiling || box->isPassed || box->isHit || box->isKicked ||
                 box->isTriggered || box->isArrowFired || box->isKickUsed);
    EXPECT_EQ(box->body, nullptr);
    EXPECT_EQ(box->sprite, nullptr);
    EXPECT_EQ(box->param, 0);
    EXPECT_EQ(box->param2, 0);
    // The creator owns this single reference and gives it back below.
    EXPECT_EQ(box->getReferenceCount(), 1u);
    box->release();
}

}  // namespace
