#pragma once

#include <cstdint>
#include <vector>

#include "data/GhostTrack.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// The ghost side of one run: the stage's best attempt, drawn (when the setting is on) as a
// translucent courier behind the real one, frame by frame as it moved; and the attempt under way,
// recorded the same way, which takes the best's place when it ends better (a clear, or further).
struct GhostState {
    static constexpr int kZOrder = 9;  // in the courier's batch, just behind him (10)
    static constexpr int kTag = 1130;
    static constexpr std::uint8_t kOpacity = 140;  // of 255

    GhostTrack best;     // of `stageNumber`; empty: none yet
    GhostTrack attempt;  // the attempt under way, from its first running frame
    int stageNumber = 0;
    int attemptFrame = 0;        // running frames of the attempt so far
    int frameOffset = 0;         // the best's frame shown = attemptFrame + frameOffset
    bool isAttemptOver = false;  // it died or cleared: kept or not, it records no more
    bool isTrackFull = false;
    // The picture recorded last, so that a frame showing the same one looks nothing up.
    const engine::SpriteFrame* lastPicture = nullptr;
    int lastPictureIndex = 0;
    // The ghost drawn: the best's pictures from the sheet, and its sprite (nullptr when not shown).
    std::vector<engine::SpriteFrame*> bestPictures;
    engine::Sprite* sprite = nullptr;
    int shownPicture = -1;

    // The best's frame index for the attempt's current frame, or −1 when it has none.
    int bestFrameIndex() const;
};
