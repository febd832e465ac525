/*
 * Feeds the courier's values and then the physics bodies into one running hash. FNV-1a depends on
 * order, so moving, adding or dropping a field changes every hash, and hashes can be compared only
 * between builds that feed the same sequence.
 */
#include "app/RunStateHash.h"

#include "app/Fnv1a64.h"
#include "run/gameRun.h"

namespace {

void addCourier(Fnv1a64& hash, const gameRun& run) {
    hash.addBits(run.courier.pcPos.x);
    hash.addBits(run.courier.pcPos.y);
    hash.addBits(run.clocks.jumpTime);
    hash.addBits(run.courier.jumpStartY);
    hash.addBits(run.camera.standSurfaceY);
    hash.addBits(run.courier.isAir);
    hash.addBits(run.clocks.playFrame);
    hash.addBits(run.death.dieCount);
    // Each flag adds one byte, 0 or 1. A missing pcBox counts as not hit.
    for (bool flag : {run.status.isStart, run.courier.isJump, run.moves.isHighJump, run.moves.isSpringJump,
                      run.courier.isSlide, run.courier.isKick, run.death.isDie, run.autoPlay.isAuto,
                      run.finish.isFinishing, run.finish.isFinishKicked, run.finish.isStageOver,
                      run.courier.pcBox && run.courier.pcBox->isHit}) {
        hash.addBits(flag);
    }
}

void addBodies(Fnv1a64& hash, const b2World& world) {
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        hash.addBits(body->GetPosition().x);
        hash.addBits(body->GetPosition().y);
        hash.addBits(body->GetAngle());
    }
}

}  // namespace

std::uint64_t runStateHash(const gameRun& run) {
    Fnv1a64 hash;
    addCourier(hash, run);
    // With no world, the hash covers the courier's part alone.
    if (run.physics.world) addBodies(hash, *run.physics.world);
    return hash.value();
}
