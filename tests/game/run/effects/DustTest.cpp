// The dust pool and its emitter, the take-off and landing dust, and the end of the death burst, in
// the real run.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/service/AudioEngine.h"
#include "mechanics/RunDust.h"
#include "tests/game/run/effects/EffectsFixture.h"

namespace {

constexpr int kPuffZ = 49;
constexpr int kPuffFrames = 19;  // 0.3 s of actions from the frame after the start, and one to spare

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

engine::Sprite* puffAt(gameRun& run, std::size_t index) {
    return static_cast<engine::Sprite*>(run.pictures.runParticles->objectAtIndex(index));
}

// Restarts the game's generator where a test wants it, and gives it back when the test ends, so that
// the tests do not depend on each other's draws.
class GeneratorState {
public:
    GeneratorState() : low_(s_rand_low), high_(s_rand_high) {}
    ~GeneratorState() { restore(); }
    void restore() const {
        s_rand_low = low_;
        s_rand_high = high_;
    }

private:
    std::uint32_t low_;
    std::uint32_t high_;
};

class DustTest : public EffectsFixture {
protected:
    // Whether a puff of the pool sits exactly at the courier's rear foot: one that started in this
    // frame, since the courier runs on 9 px a frame and older puffs drift back.
    bool puffAtTheRearFoot() {
        const engine::Vec2 foot(10.0f * (run().courier.pcBox->x - 2.0f),
                                640.0f - 10.0f * (run().courier.pcPos.y + 2.25f));
        for (engine::Ref* item : *run().pictures.runParticles) {
            auto* puff = static_cast<engine::Sprite*>(item);
            if (puff->isVisible() && puff->getPosition() == foot) return true;
        }
        return false;
    }

    // The sprite of the frame's take-off (z 51) or landing (z 52) dust; fails the test unless exactly one.
    engine::Sprite* footDust(int z) {
        std::vector<engine::Sprite*> found = batchSpritesAt(z);
        EXPECT_EQ(found.size(), 1u) << "z " << z;
        return found.size() == 1 ? found[0] : nullptr;
    }
};

}  // namespace

// The pool is the run's first user of the generator: two draws per puff, size first, masked with 7 and
// divided as a float (an integer division would make every puff 0.3). The next draw is the attempt's
// advertisement turn.
TEST(DustPoolTest, PoolTakesTwoDrawsPerPuffInOrder) {
    support::GameHarness game;
    game.writeStage(1, "\n");
    s_rand_low = kRandLowStart;
    s_rand_high = kRandHighStart;
    gameRun& run = game.startStage(1);

    s_rand_low = kRandLowStart;
    s_rand_high = kRandHighStart;
    ASSERT_EQ(run.pictures.runParticles->count(), static_cast<std::size_t>(RunDust::kPoolSize));
    std::set<float> scales;
    for (std::size_t i = 0; i < run.pictures.runParticles->count(); ++i) {
        SCOPED_TRACE(i);
        const std::uint32_t size = UtilsImage::numRand();
        const std::uint32_t opacity = UtilsImage::numRand();
        engine::Sprite* puff = puffAt(run, i);
        EXPECT_EQ(puff->getScale(), static_cast<float>(size & 7u) / 10.0f + 0.3f);
        EXPECT_EQ(puff->getOpacity(), opacity % 255u);
        EXPECT_FALSE(puff->isVisible());
        EXPECT_EQ(puff->getParent(), run.courier.pcBatch);
        EXPECT_EQ(puff->getZOrder(), kPuffZ);
        EXPECT_TRUE(puff->isFrameDisplayed(frameNamed("img_pc_ef0_0.png")));
        scales.insert(puff->getScale());
    }
    EXPECT_GT(scales.size(), 3u);
    const std::uint32_t adTurn = UtilsImage::numRand() % 10u;
    EXPECT_EQ(run.status.isAdTurn, adTurn == 3 || adTurn == 6 || adTurn == 9);
}

// A puff shows at (px, 640 − py), drifts 10 … 29 px back and 0 … 9 px up over 0.3 s while fading out,
// and goes back to the pool.
TEST_F(DustTest, PuffDriftsBackAndUpAndReturnsToThePool) {
    GeneratorState generator;
    run().addRunParticle(300.0f, 200.0f);
    generator.restore();
    const std::uint32_t back = UtilsImage::numRand();
    const std::uint32_t rise = UtilsImage::numRand();
    engine::Sprite* puff = puffAt(run(), 0);
    EXPECT_TRUE(puff->isVisible());
    EXPECT_EQ(puff->getPosition(), engine::Vec2(300.0f, 440.0f));

    game.stepFrames(9);
    EXPECT_TRUE(puff->isVisible());
    EXPECT_LT(puff->getOpacity(), 255);
    EXPECT_GT(puff->getOpacity(), 0);

    game.stepFrames(kPuffFrames - 9);
    EXPECT_FALSE(puff->isVisible());
    EXPECT_EQ(puff->getOpacity(), 0);
    const float backPx = static_cast<float>(back % 20u) + 10.0f;
    const float risePx = static_cast<float>(rise % 10u);
    EXPECT_EQ(puff->getPosition(), engine::Vec2(300.0f - backPx, 640.0f - (200.0f - risePx)));
}

// With all twenty in flight a further puff is skipped without drawing from the generator; once they
// have faded the pool serves again.
TEST_F(DustTest, PoolLimitSkipsThe21stPuff) {
    GeneratorState generator;
    for (int i = 0; i < RunDust::kPoolSize; ++i) run().addRunParticle(100.0f + i, 100.0f);
    EXPECT_EQ(puffsInFlight(), RunDust::kPoolSize);
    const std::pair<std::uint32_t, std::uint32_t> before{s_rand_low, s_rand_high};
    run().addRunParticle(500.0f, 100.0f);
    EXPECT_EQ(puffsInFlight(), RunDust::kPoolSize);
    EXPECT_EQ((std::pair<std::uint32_t, std::uint32_t>{s_rand_low, s_rand_high}), before);
    for (std::size_t i = 0; i < run().pictures.runParticles->count(); ++i) {
        EXPECT_EQ(puffAt(run(), i)->getPosition().x, 100.0f + i) << "no puff took the skipped one's place";
    }

    game.stepFrames(kPuffFrames);
    EXPECT_EQ(puffsInFlight(), 0);
    run().addRunParticle(500.0f, 100.0f);
    EXPECT_EQ(puffsInFlight(), 1);
    EXPECT_EQ(puffAt(run(), 0)->getPosition(), engine::Vec2(500.0f, 540.0f));
}

// A puff on the 2nd, 4th, 6th … call after the counter was 0, at the courier's rear foot.
TEST_F(DustTest, EmitterPuffsEverySecondCallAtTheRearFoot) {
    run().courier.runDustFrames = 0;
    const float rearFootX = 10.0f * (run().courier.pcBox->x - 2.0f);
    const float feetY = 640.0f - 10.0f * (run().courier.pcPos.y + 2.25f);
    for (int call = 1; call <= 6; ++call) {
        run().runParticle();
        EXPECT_EQ(puffsInFlight(), call / 2) << "call " << call;
    }
    EXPECT_EQ(puffAt(run(), 0)->getPosition(), engine::Vec2(rearFootX, feetY));
}

// While the courier runs, puffs leave his heels every second frame, in the air as well.
TEST_F(DustTest, RunningAndJumpingLeaveDustEverySecondFrame) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    game.tap({100, 400}, 2);
    game.stepFrames(2);
    ASSERT_TRUE(run().courier.isJump);
    int started = 0;
    for (int frame = 0; frame < 16; ++frame) {
        game.stepFrames(1);
        ASSERT_TRUE(run().courier.isJump) << "the test wants every frame in the air";
        started += puffAtTheRearFoot();
    }
    EXPECT_EQ(started, 8);
}

// The take-off dust sits one world unit below the feet where the courier left the ground, plays the
// five take-off frames at 0.07 s each and removes itself.
TEST_F(DustTest, TakeOffDustPlaysUnderTheFeetAndGoes) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    game.tap({100, 400}, 2);
    b2Vec2 before = run().courier.pcPos;
    ASSERT_TRUE(game.stepUntil(
        [&] {
            if (run().courier.isJump) return true;
            before = run().courier.pcPos;
            return false;
        },
        5));
    engine::Sprite* dust = footDust(RunDust::kTakeOffZ);
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(dust->getPosition(),
              engine::Vec2(10.0f * before.x, 640.0f - 10.0f * (before.y + 4.5f / 2 + 1.0f)));
    EXPECT_TRUE(dust->isFrameDisplayed(frameNamed("ani_pc_jump_ef0.png")));
    dust->retain();
    game.stepFrames(19);
    EXPECT_TRUE(dust->isFrameDisplayed(frameNamed("ani_pc_jump_ef4.png")));
    EXPECT_NE(dust->getParent(), nullptr);
    game.stepFrames(4);
    EXPECT_EQ(dust->getParent(), nullptr);
    EXPECT_TRUE(batchSpritesAt(RunDust::kTakeOffZ).empty());
    dust->release();
}

// The landing dust sits under the feet where the landing contact ended the jump.
TEST_F(DustTest, LandingDustPlaysWhereTheJumpEnds) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    game.tap({100, 400}, 2);
    ASSERT_TRUE(game.stepUntil([&] { return run().courier.isJump; }, 5));
    b2Vec2 before = run().courier.pcPos;
    ASSERT_TRUE(game.stepUntil(
        [&] {
            if (!run().courier.isJump) return true;
            before = run().courier.pcPos;
            return false;
        },
        60));
    engine::Sprite* dust = footDust(RunDust::kLandingZ);
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(dust->getPosition(),
              engine::Vec2(10.0f * before.x, 640.0f - 10.0f * (before.y + 4.5f / 2 + 1.0f)));
    EXPECT_TRUE(dust->isFrameDisplayed(frameNamed("ani_pc_down_ef0.png")));
    game.stepFrames(23);
    EXPECT_TRUE(batchSpritesAt(RunDust::kLandingZ).empty());
}

// The end of the death burst removes the burst, and with music on also stops the stage music and
// closes the sound device.
struct BurstEndCase {
    const char* name;
    int music;
    bool soundStaysOn;
};

void PrintTo(const BurstEndCase& c, std::ostream* out) {
    *out << c.name;
}

class BurstEndTest : public DustTest, public ::testing::WithParamInterface<BurstEndCase> {};

TEST_P(BurstEndTest, EndParticle2RemovesTheBurst) {
    const BurstEndCase& c = GetParam();
    const int savedMusic = MUSIC;
    MUSIC = c.music;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic("snd/bgm_ez_aa.mp3", false);
    isSoundInGame = true;
    engine::Sprite* burst = engine::Sprite::createWithSpriteFrameName("ani_pc_ef_die0.png");
    run().courier.pcBatch->addChild(burst, 1000);
    burst->retain();

    run().endParticle2(burst);
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(isSoundInGame, c.soundStaysOn);
    if (!c.soundStaysOn) {
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        // Stopped, not closed: closing the device would stall the frame of the death.
        EXPECT_TRUE(audio->isDeviceOpen());
    }
    burst->release();
    MUSIC = savedMusic;
    isSoundInGame = false;
}

INSTANTIATE_TEST_SUITE_P(Music, BurstEndTest,
                         ::testing::Values(BurstEndCase{"MusicOn", 1, false},
                                           BurstEndCase{"MusicOff", 0, true}),
                         [](const ::testing::TestParamInfo<BurstEndCase>& info) {
                             return std::string(info.param.name);
                         });
