#include "app/RunStateHash.h"

#include "app/Fnv1a64.h"
#include "run/gameRun.h"

namespace {

void addCourier(Fnv1a64& hash, const gameRun& run) {
    hash.addBits(run.courier.pcPos.x);
    hash.addBits(run.courier.pcPos.y);
    hash.addBits(run.jumpTime);
    hash.addBits(run.courier.jumpStartY);
    hash.addBits(run.standSurfaceY);
    hash.addBits(run.courier.isAir);
    hash.addBits(run.playFrame);
    hash.addBits(run.dieCount);
    for (bool flag : {run.isStart, run.courier.isJump, run.isHighJump, run.isSpringJump, run.courier.isSlide,
                      run.courier.isKick, run.isDie, run.isAuto, run.isFinishing, run.isFinishKicked,
                      run.isStageOver, run.courier.pcBox && run.courier.pcBox->isHit}) {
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
    if (run.world) addBodies(hash, *run.world);
    return hash.value();
}
