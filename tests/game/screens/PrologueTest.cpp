// The prologue: its fixed timeline by frames, the dust pool, and that nothing can skip it.

#include <gtest/gtest.h>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "engine/scene/Sprite.h"
#include "run/gameRun.h"
#include "screens/MissionPanel.h"
#include "screens/prologSeen.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

constexpr int kSwapFrame = 98;
constexpr int kEndingFrame = 158;
constexpr int kDustZ = 99;

class Prologue : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // As the title screen, which comes first, leaves them.
        ASSERT_TRUE(UtilsImage::loadImageByPlist("pc"));
        ASSERT_TRUE(UtilsImage::loadImageByPlist("back"));
        game().writeStage(1, "\n");
    }
};

int dustSprites(const prologSeen& prologue, int* inFlight) {
    int count = 0;
    *inFlight = 0;
    for (engine::Node* child : prologue.getChildren()) {
        if (child->getZOrder() != kDustZ) continue;
        ++count;
        *inFlight += child->isVisible() ? 1 : 0;
    }
    return count;
}

TEST_F(Prologue, PlaysItsFixedTimelineWhateverIsTouchedThenStartsStageOne) {
    game().engine().runScene(prologSeen::scene());
    prologSeen* prologue = screen<prologSeen>();
    ASSERT_NE(prologue, nullptr);
    const std::size_t nodes = prologue->getChildrenCount();
    int maxInFlight = 0;
    for (int frame = 1; frame <= kEndingFrame; ++frame) {
        // Taps on both halves and the back key, on frames of every part of the timeline.
        if (frame % 20 == 5) game().tap({frame % 40 == 5 ? 200.0f : 800.0f, 300.0f});
        if (frame % 30 == 7) game().backKey();
        frames(1);
        ASSERT_EQ(screen<prologSeen>(), prologue) << "frame " << frame;
        EXPECT_FLOAT_EQ(prologue->courier->getPositionX(), 10.0f * prologue->courierX);
        EXPECT_EQ(prologue->charImage0->isVisible(), frame < kSwapFrame) << "frame " << frame;
        EXPECT_EQ(prologue->charImage1->isVisible(), frame >= kSwapFrame) << "frame " << frame;
        EXPECT_EQ(prologue->endStarted, frame >= kEndingFrame) << "frame " << frame;
        EXPECT_EQ(prologue->panelImage->isVisible(), frame >= kEndingFrame) << "frame " << frame;
        EXPECT_EQ(prologue->getChildrenCount(), nodes) << "nothing was added by a touch or the key";
        int inFlight = 0;
        EXPECT_EQ(dustSprites(*prologue, &inFlight), 20);
        maxInFlight = std::max(maxInFlight, inFlight);
    }
    EXPECT_GE(maxInFlight, 8);
    EXPECT_LE(maxInFlight, 10);

    // The ending: 1.5 s fade and 0.2 s wait, 1.3 s slide, 1.2 s zoom, then the transitional scene.
    const int endingFrames = (15 + 2 + 13 + 12) * 6;
    game().stepUntil([&] { return screen<prologSeen>() == nullptr; }, endingFrames + 5);
    EXPECT_NEAR(static_cast<double>(game().engine().nextFrame() - 1), kEndingFrame + endingFrames, 3.0);
    gameRun* run = stepUntilScreen<gameRun>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(NOWSTG, 0);
}

}  // namespace
