#pragma once

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

// The animation frames the run keeps for its sprites, and the pool of dust puffs.
struct RunPictures {
    engine::RefPtr<engine::Array> runFrames;
    engine::RefPtr<engine::Array> kickAniFrames;
    engine::RefPtr<engine::Array> kickEffectFrames;
    engine::RefPtr<engine::Array> arrowEffectFrames;
    engine::RefPtr<engine::Array> dieEffectFrames;
    engine::RefPtr<engine::Array> die1Frames;
    engine::RefPtr<engine::Array> die0Frames;
    engine::RefPtr<engine::Array> smallJumpFrames;
    engine::RefPtr<engine::Array> smallJumpAniFrames;
    engine::RefPtr<engine::Array> jumpUpFrames;
    engine::RefPtr<engine::Array> ob16Frames;
    engine::RefPtr<engine::Array> runParticles;
};
