#pragma once

#include "engine/base/Ref.h"

class b2Body;
namespace engine {
class Sprite;
}

// The one record for every thing in a run: a stage-file record, an obstacle with its body and
// sprites, a kickable object, a jump-guide point, the courier, the ground. A passive holder: the run
// reads and writes the fields directly.
//
// Positions and sizes are world units (10 px), y downward; guide points hold pixels instead.
// Ownership: created with `new` (one reference), handed to an engine Array that retains it, then
// released once. `body` belongs to the run's world and the sprites to the node tree: both are
// borrowed here and removed by whoever removes the record from its list (unless `isKicked`).
class objBox : public engine::Ref {
public:
    objBox() = default;

    float drawX = 0;  // the record's tiles are made once drawX is inside the draw horizon
    bool isDrawn = false;
    int drawZ = 0;  // z of the tile container in the courier batch
    bool isCeiling = false;
    b2Body* body = nullptr;
    bool isPassed = false;  // guide points: the courier came within reach
    int type = -1;
    int kind = -1;  // the stage code for types 1 and 2, else -1
    // Centre and full size. Always written by the creator; zero until then rather than garbage.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float startX = 0;  // kickable objects: position at creation
    float startY = 0;
    int param2 = 0;            // seventh stage field
    bool isHit = false;        // courier: a fatal contact this frame
    bool isKicked = false;     // body and sprites are no longer the record's to remove
    bool isTriggered = false;  // doors and switches
    float moveMinX = 0;        // moving platforms: travel
    float moveMaxX = 0;
    engine::Sprite* sprite = nullptr;
    engine::Sprite* sprite2 = nullptr;
    engine::Sprite* sprite3 = nullptr;
    bool isArrowFired = false;
    int param = 0;            // sixth stage field: style or link number, meaning per kind
    int childTag = 0;         // jump box: tag of the child that shakes
    bool isFloor = true;      // landing on the top moves the run's standing height
    bool isKickUsed = false;  // kickable objects 40, 42, 43, 44: reaction spent

protected:
    // Records die with their last reference (a RefPtr or a list), never by delete.
    ~objBox() override;
};
