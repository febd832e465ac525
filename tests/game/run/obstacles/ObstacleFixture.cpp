/*
 * Builds a stage file line from world coordinates, starts the real run of stage 1 from it and
 * looks into what the run made: records by x, body sizes from the collision shape, frame names in
 * the node tree. Call startStage first, since it sets the run pointer that startRunning, the
 * lookups and placeCourier all go through.
 */
#include "tests/game/run/obstacles/ObstacleFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/objBox.h"
#include "engine/base/Array.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

constexpr float kStageStartX = 96.0f;  // world x of the first line's x = 0
constexpr float kFileUnitsPerWorldUnit = 5.0f;

// Matches on x alone, within 0.001, so of several records at one x the first in list order wins.
objBox* recordAt(engine::Array* list, float x) {
    for (engine::Ref* item : *list) {
        auto* record = static_cast<objBox*>(item);
        if (std::fabs(record->x - x) < 1e-3f) return record;
    }
    return nullptr;
}

}  // namespace

std::string stageRecord(int code, float x, float y, float width, float height, std::optional<int> param,
                        std::optional<int> param2) {
    char text[160];
    // With code -2, x 120 and zeros elsewhere, x becomes (120 - 96) * 5 = 120 and the record reads
    // "-2,120,0,0,0;".
    std::snprintf(text, sizeof text, "%d,%.6g,%.6g,%.6g,%.6g", code,
                  (x - kStageStartX) * kFileUnitsPerWorldUnit, y * kFileUnitsPerWorldUnit,
                  width * kFileUnitsPerWorldUnit, height * kFileUnitsPerWorldUnit);
    std::string record = text;
    if (param) record += "," + std::to_string(*param);
    // Fields have no names, so param2 given without param would land in param's place.
    if (param2) record += "," + std::to_string(*param2);
    return record + ";";
}

b2Vec2 bodyHalfSize(const b2Body* body) {
    // The cast is unchecked: the body's first fixture must be a polygon. Its vertices are in body
    // coordinates, so position and rotation do not affect the result.
    const auto* shape = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    b2Vec2 low = shape->m_vertices[0];
    b2Vec2 high = low;
    for (int i = 1; i < shape->m_count; ++i) {
        low = b2Min(low, shape->m_vertices[i]);
        high = b2Max(high, shape->m_vertices[i]);
    }
    return 0.5f * (high - low);
}

std::string frameOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (!sprite || !sprite->displayFrame()) return "";
    return sprite->displayFrame()->getName();
}

int childrenShowing(const engine::Node* parent, const char* frameName) {
    const auto& children = parent->getChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [&](const engine::Node* child) {
        return frameOf(child) == frameName;
    }));
}

gameRun& ObstacleFixture::startStage(const std::string& line) {
    game.writeStage(1, line + "\n");
    run_ = &game.startStage(1);
    return *run_;
}

void ObstacleFixture::startRunning() {
    game.touch(engine::TouchPhase::Began, 99, {880, 400});
    frames();
    game.touch(engine::TouchPhase::Ended, 99, {880, 400});
    frames();
    ASSERT_TRUE(run().status.isStart);
}

objBox* ObstacleFixture::boxAt(float x) const {
    return recordAt(run().physics.boxes.get(), x);
}

objBox* ObstacleFixture::kickableAt(float x) const {
    return recordAt(run().physics.kickObjs.get(), x);
}

void ObstacleFixture::placeCourier(float x, float y) {
    gameRun& r = run();
    // The position is held by the courier, his box record, the body and the sprites, so all four
    // move together.
    r.courier.pcPos.Set(x, y);
    r.courier.pcBox->x = x;
    r.courier.pcBox->y = y;
    r.courier.pcBox->body->SetTransform(r.courier.pcPos, 0.0f);
    // Ten pixels to a unit with y turned over: world (30, 20) gives (300, 440).
    r.placeCourierSprites(10.0f * x, 640.0f - 10.0f * y);
}
