#include "mechanics/KickReactions.h"

#include "data/WorldUnits.h"
#include "data/objBox.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/scene/CallFuncN.h"
#include "engine/action/JumpBy.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "mechanics/ObstacleConstants.h"

using namespace run;

namespace {

constexpr float kReachBehind = 8.0f;  // world units, around a kickable object's centre
constexpr float kReachAhead = 4.0f;
constexpr float kReachHalfHeight = 10.0f;
constexpr int kFlashZ = 60;
constexpr int kPieceZ = 58;
constexpr float kFlashFrameSeconds = 0.05f;
constexpr int kSmallRaiseMinParam = 100;
constexpr int kSmallRaiseMaxParam = 299;
constexpr float kSmallRaise = 50.0f;
constexpr float kBigRaise = 150.0f;

// The closer the kick began to the box, the more pieces.
constexpr KickReactions::Piece kBoxBurst[] = {
    {true, {800, 0}, 500, 0.7f, 0.5f, 360, KickReactions::kAnyKick},
    {true, {-550, 0}, 400, 0.7f, 0.5f, 360, KickReactions::kAnyKick},
    {false, {500, -500}, 0, 0.7f, 0.5f, 360, KickReactions::kAnyKick},
    {true, {-550, 0}, -250, 0.7f, 0.5f, 360, KickReactions::kAnyKick},
    {true, {800, 0}, 500, 0.9f, 0.7f, 360, KickReactions::kNearKick},
    {true, {-550, 0}, 400, 0.9f, 0.7f, 360, KickReactions::kNearKick},
    {false, {500, -500}, 0, 0.9f, 0.7f, 360, KickReactions::kCloseKick},
    {true, {-550, 0}, -250, 0.9f, 0.7f, 360, KickReactions::kCloseKick},
};

engine::CallFuncN* removeWhenDone() {
    return engine::CallFuncN::create([](engine::Node* node) { node->removeFromParentAndCleanup(true); });
}

}  // namespace

bool KickReactions::isInReach(const objBox& kickable, b2Vec2 courier) {
    return courier.y >= kickable.y - kReachHalfHeight && courier.y <= kickable.y + kReachHalfHeight &&
           courier.x >= kickable.x - kReachBehind && courier.x <= kickable.x + kReachAhead;
}

engine::Sprite* KickReactions::addFlash(engine::SpriteBatchNode* batch, engine::Array* flashFrames,
                                        engine::Vec2 at) {
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("ani_pc_kick_ef0.png");
    flash->setPosition(at);
    batch->addChild(flash, kFlashZ);
    flash->runAction(engine::Sequence::create(
        {engine::Animate::create(engine::Animation::createWithFrames(flashFrames, kFlashFrameSeconds)),
         removeWhenDone()}));
    return flash;
}

void KickReactions::burstBox(engine::SpriteBatchNode* batch, engine::Array* flashFrames, engine::Sprite* box,
                             float kickDistance) {
    if (!box) return;
    const engine::Vec2 at = box->getPosition();
    engine::Sprite* flash = addFlash(batch, flashFrames, at + kFlashBesideBox);
    if (kickDistance <= kCloseKick) {
        flash->setScale(kCloseKickFlashScale);
    } else if (kickDistance <= kNearKick) {
        flash->setScale(kNearKickFlashScale);
    }
    box->removeFromParentAndCleanup(true);
    for (const Piece& piece : kBoxBurst) {
        if (kickDistance <= piece.maxKickDistance) launchPiece(batch, piece, at);
    }
}

void KickReactions::launchPiece(engine::SpriteBatchNode* batch, const Piece& piece, engine::Vec2 at) {
    engine::Sprite* shard = engine::Sprite::createWithSpriteFrameName("img_kick_particle.png");
    shard->setPosition(at);
    batch->addChild(shard, kPieceZ);
    engine::FiniteTimeAction* flight = piece.hops
                                           ? static_cast<engine::FiniteTimeAction*>(engine::JumpBy::create(
                                                 piece.seconds, piece.delta, piece.height, 1))
                                           : engine::MoveBy::create(piece.seconds, piece.delta);
    shard->runAction(engine::Sequence::create(
        {engine::Spawn::create({flight, engine::RotateBy::create(piece.spinSeconds, piece.spinDegrees)}),
         removeWhenDone()}));
}

objBox* KickReactions::firstUnkickableLinkedTo(engine::Array* kickObjs, int param) {
    for (engine::Ref* item : *kickObjs) {
        auto* record = static_cast<objBox*>(item);
        if (record->type == kTypeUnkickable && record->param == param) return record;
    }
    return nullptr;
}

void KickReactions::raiseLinkedBox(engine::Array* kickObjs, const objBox& jumpUpSwitch) {
    objBox* raised = firstUnkickableLinkedTo(kickObjs, jumpUpSwitch.param);
    if (!raised || !raised->sprite) return;
    const bool small = jumpUpSwitch.param >= kSmallRaiseMinParam && jumpUpSwitch.param <= kSmallRaiseMaxParam;
    const engine::Vec2 from = raised->sprite->getPosition();
    const engine::Vec2 to(from.x, from.y + (small ? kSmallRaise : kBigRaise));
    raised->sprite->runAction(engine::MoveTo::create(kRaiseSeconds, to));
    raised->y = (640.0f - to.y) / kPixelsPerWorldUnit;
}
