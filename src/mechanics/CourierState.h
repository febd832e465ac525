#pragma once

#include <box2d/box2d.h>

#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

// The courier as the run and the title demo both keep him: his record and position, his pictures and
// dust, and where he is in a jump, a kick or a slide. World units are 10 design pixels.
struct CourierState {
    b2Vec2 pcPos{};
    engine::RefPtr<objBox> pcBox{};
    engine::SpriteBatchNode* pcBatch = nullptr;
    engine::Sprite* runSprite = nullptr;
    engine::Sprite* kickSprite = nullptr;
    engine::Sprite* slideSprite = nullptr;
    engine::RefPtr<engine::Array> jumpEffectFrames{};
    engine::RefPtr<engine::Array> downEffectFrames{};
    bool isJump = false;
    int jumpGrace = 0;
    float jumpStartY = 0.0f;  // pixels
    int jumpFrame = 0;
    bool isKick = false;
    bool isSlide = false;
    int isAir = 0;  // 1: no standing contact this frame
    int runDustFrames = 0;

    // Leaves the ground from the sprite's height, with the grace frames in which a landing cannot end
    // the jump yet. The take-off dust is the owner's.
    void takeOff();
};
