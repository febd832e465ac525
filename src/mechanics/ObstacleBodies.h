#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "mechanics/ObstacleConstants.h"
#include "mechanics/RunConstants.h"

class objBox;
namespace engine {
class Array;
}  // namespace engine

// Obstacle records and their Box2D bodies, for the run's stage builders and the title demo's
// generator. Every obstacle fixture has no friction, no bounce and one category, and group −5 so that
// obstacles never collide with each other; the ground under the courier differs only in its group.
class ObstacleBodies {
public:
    ObstacleBodies() = delete;

    struct BodySettings {
        b2BodyType type;
        float density;
        bool fixedRotation;
        std::int16_t group;
    };
    static constexpr BodySettings kStaticObstacle{b2_staticBody, 0.0f, false, run::kObstacleGroup};
    // Doors, moving platforms and arrows.
    static constexpr BodySettings kMovingObstacle{b2_kinematicBody, run::kMovingDensity, true,
                                                  run::kObstacleGroup};

    // A new record at the end of `list`, which owns it; the pointer is borrowed.
    static objBox* appendRecord(engine::Array* list, int type, int kind, float x, float y, float width,
                                float height);
    // A body at the record's centre with one fixture of `shape`, kept in record->body.
    static void createRecordBody(b2World& world, objBox* record, const b2Shape& shape,
                                 const BodySettings& settings);
    static void createBoxBody(b2World& world, objBox* record, float halfWidth, float halfHeight,
                              const BodySettings& settings);
    // Spikes: a static triangle over the record's box, base on the bottom edge, point at the top centre.
    static void createSpikesBody(b2World& world, objBox* record);
    // The ground that travels under the courier: a solid record 150 × 10 at (48, 59) whose body's top
    // face is at y 53.5.
    static engine::RefPtr<objBox> createGround(b2World& world);
};
