#include "mechanics/CourierBody.h"

#include "data/objBox.h"
#include "engine/scene/Sprite.h"
#include "mechanics/CourierPictures.h"
#include "mechanics/RunConstants.h"

using namespace run;

engine::RefPtr<objBox> CourierBody::create(b2World& world, b2Vec2 at) {
    engine::RefPtr<objBox> courier = engine::makeRef<objBox>();
    courier->type = kTypeCourier;
    courier->x = at.x;
    courier->y = at.y;
    courier->width = kCourierWidth;
    courier->height = kStandHeight;

    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = at;
    bodyDef.angle = 0.0f;
    courier->body = world.CreateBody(&bodyDef);
    setFixture(*courier);
    return courier;
}

void CourierBody::changeHeight(objBox& courier, b2Vec2& position, bool sliding) {
    if (sliding) {
        courier.height = kSlideHeight;
    } else {
        courier.height = kStandHeight;
        position.y -= kStandUpRise;
    }
    setFixture(courier);
    courier.body->SetTransform(position, 0.0f);
}

void CourierBody::changePose(objBox& courier, b2Vec2& position, bool sliding, engine::Sprite* run,
                             engine::Sprite* kick, engine::Sprite* slide) {
    changeHeight(courier, position, sliding);
    if (sliding) {
        courier.body->GetWorld()->Step(kWorldStep, kVelocityIterations, kPositionIterations);
        CourierPictures::showSliding(courier, run, kick, slide);
    } else {
        slide->setVisible(false);
        CourierPictures::show(courier, run);
    }
}

void CourierBody::setFixture(objBox& courier) {
    b2Body* body = courier.body;
    if (b2Fixture* old = body->GetFixtureList()) body->DestroyFixture(old);
    b2PolygonShape shape;
    shape.SetAsBox(courier.width / 2, courier.height / 2);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.density = kCourierDensity;
    fixtureDef.friction = 0.0f;
    fixtureDef.restitution = 0.0f;
    fixtureDef.isSensor = false;
    fixtureDef.filter.categoryBits = 0x0001;
    fixtureDef.filter.maskBits = 0xFFFF;
    fixtureDef.filter.groupIndex = 0;
    fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(&courier);
    body->CreateFixture(&fixtureDef);
}
