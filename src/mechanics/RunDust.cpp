/*
 * Recycles a fixed set of puff sprites through their visibility: a hidden one is free, a visible
 * one is in flight. fillPool has to run before addPuff, which borrows the first hidden sprite and
 * leaves it to the caller's callback to free it. Foot dust stays outside the pool and takes a new
 * sprite per call.
 */
#include "mechanics/RunDust.h"

#include <cstdint>

#include "data/UtilsImage.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/scene/CallFuncN.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

constexpr int kPuffZ = 49;                     // with the ground strips, under the courier
constexpr float kPuffSeconds = 0.3f;           // drift and fade
constexpr std::uint32_t kPuffBackSpread = 20;  // a puff drifts 10 … 29 px back
constexpr float kPuffBackMin = 10.0f;
constexpr std::uint32_t kPuffRise = 10;  // and 0 … 9 px up
constexpr float kFootDustFrameSeconds = 0.07f;

// MaskSeven gives steps 0 to 7 and scales 0.3 to 1.0, ModuloSeven steps 0 to 6 and scales 0.3 to
// 0.9. A draw of 15 becomes scale 1.0 under the mask but 0.4 under the modulo.
float puffScale(std::uint32_t draw, RunDust::PuffScale rule) {
    const std::uint32_t step = rule == RunDust::PuffScale::MaskSeven ? (draw & 7u) : (draw % 7u);
    return static_cast<float>(step) / 10.0f + 0.3f;
}

engine::Sprite* firstFreePuff(engine::Array* pool) {
    for (engine::Ref* item : *pool) {
        auto* puff = static_cast<engine::Sprite*>(item);
        if (!puff->isVisible()) return puff;
    }
    return nullptr;
}

}  // namespace

void RunDust::fillPool(engine::SpriteBatchNode* batch, engine::Array* pool, PuffScale scale) {
    for (int i = 0; i < kPoolSize; ++i) {
        engine::Sprite* puff = engine::Sprite::createWithSpriteFrameName("img_pc_ef0_0.png");
        puff->setPosition(0, 0);
        // Separate statements fix the order of the two draws; as arguments of one call their order
        // would be unspecified.
        const std::uint32_t sizeDraw = UtilsImage::numRand();
        const std::uint32_t opacityDraw = UtilsImage::numRand();
        puff->setScale(puffScale(sizeDraw, scale));
        puff->setOpacity(static_cast<std::uint8_t>(opacityDraw % 255u));
        puff->setVisible(false);
        batch->addChild(puff, kPuffZ);
        pool->addObject(puff);
    }
}

bool RunDust::countPuffFrame(int& frameCounter) {
    ++frameCounter;
    if (frameCounter <= 1) return false;
    frameCounter = 0;
    return true;
}

void RunDust::addPuff(engine::Array* pool, float px, float py, std::function<void(engine::Node*)> onFaded) {
    engine::Sprite* puff = firstFreePuff(pool);
    if (!puff) return;
    puff->setVisible(true);
    puff->setPosition(px, 640.0f - py);
    const std::uint32_t backDraw = UtilsImage::numRand();
    const std::uint32_t riseDraw = UtilsImage::numRand();
    // With px 200, py 500 and draws 37 and 14, the puff goes from (200, 140) to (173, 144).
    const engine::Vec2 end(px - (static_cast<float>(backDraw % kPuffBackSpread) + kPuffBackMin),
                           640.0f - (py - static_cast<float>(riseDraw % kPuffRise)));
    auto* drift = engine::Spawn::create(
        {engine::MoveTo::create(kPuffSeconds, end), engine::FadeOut::create(kPuffSeconds)});
    // Drift and fade run side by side for the same time, so the callback comes once both have
    // ended.
    puff->runAction(engine::Sequence::create({drift, engine::CallFuncN::create(std::move(onFaded))}));
}

void RunDust::addFootDust(engine::SpriteBatchNode* batch, const char* firstFrame, engine::Array* frames,
                          int z, float courierX, float courierY, float courierHeight,
                          std::function<void(engine::Node*)> onDone) {
    engine::Sprite* dust = engine::Sprite::createWithSpriteFrameName(firstFrame);
    dust->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // courierY is the body's centre, so half the height leads to the feet: y 51.235 and height 4.5
    // give 54.485, which is pixel y 95.15.
    dust->setPosition(10.0f * courierX, 640.0f - 10.0f * (courierY + courierHeight / 2 + 1.0f));
    batch->addChild(dust, z);
    auto* play = engine::Animate::create(engine::Animation::createWithFrames(frames, kFootDustFrameSeconds));
    dust->runAction(engine::Sequence::create({play, engine::CallFuncN::create(std::move(onDone))}));
}
