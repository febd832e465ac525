#pragma once

#include <box2d/box2d.h>

#include "engine/base/RefPtr.h"

class objBox;
namespace engine {
class Sprite;
}  // namespace engine

// The courier's Box2D body, for the run and the title demo: a dynamic body with one box fixture of
// the courier record's current size. It is made as the world's first body, so that its fixture has
// the lowest proxy id and is fixture A of every contact it takes part in (Box2D 2.4 orders a pair by
// proxy id).
class CourierBody {
public:
    CourierBody() = delete;

    // The courier record, standing (4 × 4.5) at `at`, with its body in `world`.
    static engine::RefPtr<objBox> create(b2World& world, b2Vec2 at);
    // One box fixture of the record's current size in place of the old one, which goes first so that
    // the new one reuses its proxy id.
    static void setFixture(objBox& courier);
    // The sliding body (1 high) or the standing one, at `position` (world units). Standing up raises
    // `position` by half the difference, so the feet stay where they were.
    static void changeHeight(objBox& courier, b2Vec2& position, bool sliding);
    // Into the slide or back up, with the matching picture: the low body settles with one world
    // step and shows the sliding picture (cutting off a kick); standing up shows the running one.
    static void changePose(objBox& courier, b2Vec2& position, bool sliding, engine::Sprite* run,
                           engine::Sprite* kick, engine::Sprite* slide);
};
