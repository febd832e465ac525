#pragma once

class objBox;
namespace engine {
class Sprite;
}  // namespace engine

// The courier's three pictures, running, kicking and sliding, for the run and the title demo: one is
// shown at a time, and that one is the courier record's `sprite`.
class CourierPictures {
public:
    CourierPictures() = delete;

    // `picture` in place of the one shown.
    static void show(objBox& courier, engine::Sprite* picture);
    // The kicking picture alone.
    static void showKicking(objBox& courier, engine::Sprite* run, engine::Sprite* kick,
                            engine::Sprite* slide);
    // The sliding picture alone; a kick in progress is cut off (the kicking picture's actions stop).
    static void showSliding(objBox& courier, engine::Sprite* run, engine::Sprite* kick,
                            engine::Sprite* slide);
};
