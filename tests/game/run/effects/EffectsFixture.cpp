/*
 * Puts each test into a run of stage 1 on blank stage text, then lets it start the courier, drive
 * the scenery alone or inspect the run's sprites.
 */
#include "tests/game/run/effects/EffectsFixture.h"

#include "engine/base/Array.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

constexpr int kFramesToStand = 30;

}  // namespace

void EffectsFixture::SetUp() {
    game.writeStage(1, "\n");
    // run() dereferences this pointer, so it is usable only from here on.
    run_ = &game.startStage(1);
}

void EffectsFixture::startRunning() {
    game.tap({880, 400});
    // A timeout leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // as well.
    ASSERT_TRUE(
        game.stepUntil([this] { return run().status.isStart && run().courier.isAir == 0; }, kFramesToStand));
}

std::vector<engine::Sprite*> EffectsFixture::batchSpritesAt(int z) {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : run().courier.pcBatch->getChildren()) {
        if (child->getZOrder() == z) found.push_back(static_cast<engine::Sprite*>(child));
    }
    return found;
}

void EffectsFixture::scrollAt(float courierX) {
    // Set directly, without stepping a frame, so the scenery sees exactly this x.
    run().courier.pcPos.x = courierX;
    run().checkBottomSprite();
}

int EffectsFixture::puffsInFlight() {
    int count = 0;
    // Pool items that are not visible add 0.
    for (engine::Ref* item : *run().pictures.runParticles)
        count += static_cast<engine::Sprite*>(item)->isVisible();
    return count;
}
