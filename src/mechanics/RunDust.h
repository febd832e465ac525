#pragma once

#include <functional>

namespace engine {
class Array;
class Node;
class SpriteBatchNode;
}  // namespace engine

// The dust at the courier's heels: a fixed pool of puff sprites that a puff borrows and gives back
// when it has faded, and the one-shot take-off and landing dust under his feet. The run and the title
// demo share these helpers; each owns its pool and its frame lists. Positions are pixels.
class RunDust {
public:
    RunDust() = delete;

    static constexpr int kPoolSize = 20;
    // Take-off and landing dust in the courier batch; effects drawn above the courier (z 10).
    static constexpr int kTakeOffZ = 51;
    static constexpr int kLandingZ = 52;

    // How a pooled puff's size comes from its first random draw: the run masks it with 7, the title
    // demo takes it modulo 7.
    enum class PuffScale { MaskSeven, ModuloSeven };

    // Adds kPoolSize hidden puffs to `batch` (z 49) and to `pool`; two random draws per puff, size first.
    static void fillPool(engine::SpriteBatchNode* batch, engine::Array* pool, PuffScale scale);
    // Counts one running frame; true on every second one, which then starts the count again.
    static bool countPuffFrame(int& frameCounter);
    // Shows the first free puff at (px, 640 − py) (py measured down from the top) and lets it drift
    // back and up while it fades over 0.3 s; `onFaded` then gets the puff, which must hide it again.
    // With every puff in flight nothing happens and nothing is drawn from the random generator.
    static void addPuff(engine::Array* pool, float px, float py, std::function<void(engine::Node*)> onFaded);
    // Plays `frames` at 0.07 s each on a new sprite showing `firstFrame`, one world unit below the feet
    // of a courier at (courierX, courierY) of height `courierHeight` (world units); `onDone` then gets
    // the sprite, which must remove it.
    static void addFootDust(engine::SpriteBatchNode* batch, const char* firstFrame, engine::Array* frames,
                            int z, float courierX, float courierY, float courierHeight,
                            std::function<void(engine::Node*)> onDone);
};
