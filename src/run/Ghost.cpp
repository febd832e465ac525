// The ghost of the stage's best attempt. A track of the courier's pictures and positions is recorded
// in every attempt; drawing it needs no second world, only one sprite in the courier's batch. The
// inputs of the attempt would be smaller to keep, but to show them the stage would have to be played
// a second time beside the run, every frame.
#include "run/Ghost.h"

#include <cmath>
#include <utility>

#include "data/GameGlobals.h"
#include "data/GhostFile.h"
#include "data/GhostSetting.h"
#include "data/WorldUnits.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"

namespace {

constexpr engine::Color3B kGhostTint{170, 205, 255};  // a cold pale blue: no courier looks like it

}  // namespace

int GhostState::bestFrameIndex() const {
    const long index = static_cast<long>(attemptFrame) + frameOffset;
    return index >= 0 && index < static_cast<long>(best.frames.size()) ? static_cast<int>(index) : -1;
}

void gameRun::resetGhost() {
    const int stage = NOWSTG + 1;
    if (ghost.stageNumber != stage) {
        ghost.stageNumber = stage;
        ghost.best = ghostFile::load(stage).value_or(GhostTrack{});
    }
    ghost.attempt = GhostTrack{};
    ghost.attempt.stageNumber = stage;
    ghost.attemptFrame = 0;
    ghost.frameOffset = 0;
    ghost.isAttemptOver = false;
    ghost.isTrackFull = false;
    ghost.lastPicture = nullptr;
    buildGhostSprite();
}

// The best's pictures from the sheet; a ghost naming a picture the sheet lacks is not drawn.
void gameRun::buildGhostSprite() {
    if (ghost.sprite) ghost.sprite->removeFromParentAndCleanup(true);
    ghost.sprite = nullptr;
    ghost.bestPictures.clear();
    ghost.shownPicture = -1;
    if (!isGhostShown() || ghost.best.isEmpty()) return;
    for (const std::string& name : ghost.best.pictures) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
        if (!frame) {
            engine::log("Ghost: stage %d's ghost shows '%s', which no sheet holds; it is not drawn",
                        ghost.stageNumber, name.c_str());
            ghost.bestPictures.clear();
            return;
        }
        ghost.bestPictures.push_back(frame);
    }
    ghost.sprite = engine::Sprite::createWithSpriteFrame(ghost.bestPictures.front());
    ghost.sprite->setOpacity(GhostState::kOpacity);
    ghost.sprite->setColor(kGhostTint);
    ghost.sprite->setVisible(false);
    courier.pcBatch->addChild(ghost.sprite, GhostState::kZOrder, GhostState::kTag);
}

void gameRun::followGhost(bool isCourierMoved) {
    if (ghost.isAttemptOver) return;
    if (isCourierMoved) {
        recordGhostFrame();
        showGhostFrame();
        ++ghost.attemptFrame;
    }
    if ((death.isDie || finish.isStageOver) && !ghost.attempt.isEmpty()) endGhostAttempt(finish.isStageOver);
}

// The picture shown and where: the courier's record holds the one of his three sprites on view.
void gameRun::recordGhostFrame() {
    if (ghost.isTrackFull) return;
    const engine::Sprite* picture = courier.pcBox->sprite;
    const engine::SpriteFrame* frame = picture->displayFrame();
    if (frame != ghost.lastPicture) {
        ghost.lastPicture = frame;
        ghost.lastPictureIndex = frame ? ghost.attempt.pictureIndex(frame->getName()) : -1;
    }
    const engine::Vec2 at = picture->getPosition();
    if (ghost.attemptFrame == 0 && !ghost.best.isEmpty()) {
        // A first attempt starts off the left edge, one after a death further on: the ghost is
        // shown from the frame on which it stood where he stands now.
        const float step = kPixelsPerWorldUnit * run::kRunStepPerFrame;
        ghost.frameOffset = static_cast<int>(std::lround((at.x - ghost.best.frames.front().x) / step));
    }
    if (ghost.lastPictureIndex < 0 ||
        !ghost.attempt.addFrame(GhostFrame{at.x, at.y, static_cast<std::uint16_t>(ghost.lastPictureIndex)})) {
        ghost.isTrackFull = true;
    }
}

void gameRun::showGhostFrame() {
    if (!ghost.sprite) return;
    const int index = ghost.bestFrameIndex();
    ghost.sprite->setVisible(index >= 0);
    if (index < 0) return;
    const GhostFrame& frame = ghost.best.frames[static_cast<std::size_t>(index)];
    ghost.sprite->setPosition(frame.x, frame.y);
    if (frame.picture == ghost.shownPicture) return;
    ghost.shownPicture = frame.picture;
    ghost.sprite->setDisplayFrame(ghost.bestPictures[frame.picture]);
}

void gameRun::endGhostAttempt(bool isCleared) {
    ghost.isAttemptOver = true;
    if (ghost.sprite) ghost.sprite->setVisible(false);
    ghost.attempt.isCleared = isCleared;
    if (!ghost.attempt.isBetterThan(ghost.best)) return;
    ghost.best = std::move(ghost.attempt);
    ghostFile::save(ghost.best);
}
