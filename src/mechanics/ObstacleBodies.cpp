#include "mechanics/ObstacleBodies.h"

#include "data/objBox.h"
#include "engine/base/Array.h"

namespace {

constexpr float kGroundX = 48.0f;
constexpr float kGroundY = 59.0f;
constexpr float kGroundWidth = 150.0f;
constexpr float kGroundHeight = 10.0f;
constexpr float kGroundHalfWidth = 75.0f;
constexpr float kGroundHalfHeight = 5.5f;  // the top face at y 53.5
constexpr ObstacleBodies::BodySettings kGroundBody{b2_staticBody, 0.0f, false, 0};

}  // namespace

objBox* ObstacleBodies::appendRecord(engine::Array* list, int type, int kind, float x, float y, float width,
                                     float height) {
    const engine::RefPtr<objBox> record = engine::makeRef<objBox>();
    record->type = type;
    record->kind = kind;
    record->x = x;
    record->y = y;
    record->width = width;
    record->height = height;
    list->addObject(record.get());
    return record.get();
}

void ObstacleBodies::createRecordBody(b2World& world, objBox* record, const b2Shape& shape,
                                      const BodySettings& settings) {
    b2BodyDef bodyDef;
    bodyDef.type = settings.type;
    bodyDef.position.Set(record->x, record->y);
    bodyDef.fixedRotation = settings.fixedRotation;
    b2Body* body = world.CreateBody(&bodyDef);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.density = settings.density;
    fixtureDef.friction = 0.0f;
    fixtureDef.restitution = 0.0f;
    fixtureDef.isSensor = false;
    fixtureDef.filter.categoryBits = 0x0001;
    fixtureDef.filter.maskBits = 0xFFFF;
    fixtureDef.filter.groupIndex = settings.group;
    fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(record);
    body->CreateFixture(&fixtureDef);
    record->body = body;
}

void ObstacleBodies::createBoxBody(b2World& world, objBox* record, float halfWidth, float halfHeight,
                                   const BodySettings& settings) {
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight);
    createRecordBody(world, record, shape, settings);
}

void ObstacleBodies::createSpikesBody(b2World& world, objBox* record) {
    const float halfWidth = record->width / 2;
    const float halfHeight = record->height / 2;
    const b2Vec2 corners[3] = {{-halfWidth, halfHeight}, {0.0f, -halfHeight}, {halfWidth, halfHeight}};
    b2PolygonShape shape;
    shape.Set(corners, 3);
    createRecordBody(world, record, shape, kStaticObstacle);
}

engine::RefPtr<objBox> ObstacleBodies::createGround(b2World& world) {
    engine::RefPtr<objBox> ground = engine::makeRef<objBox>();
    ground->type = run::kTypeSolid;
    ground->x = kGroundX;
    ground->y = kGroundY;
    ground->width = kGroundWidth;
    ground->height = kGroundHeight;
    createBoxBody(world, ground.get(), kGroundHalfWidth, kGroundHalfHeight, kGroundBody);
    return ground;
}
