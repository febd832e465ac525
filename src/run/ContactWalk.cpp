// The contact walk: the courier's contacts of this frame sorted into landings, fatal hits and harmless
// touches.
//
// Box2D lists a body's contacts newest first, and near the floor 2.4 destroys and recreates the ground
// contact every frame, so the list order says nothing about the game. Every contact is therefore
// classified before any of them decides, and the frame's outcome is the same in any order.

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "data/WorldUnits.h"
#include "data/objBox.h"
#include "engine/base/Log.h"
#include "mechanics/RunConstants.h"
#include "run/gameRun.h"

using namespace run;

namespace {

objBox* recordOf(b2Fixture* fixture) {
    return reinterpret_cast<objBox*>(fixture->GetUserData().pointer);
}

// The courier's fixture and the other one, whichever of A and B the courier is in this contact.
struct ContactSides {
    b2Fixture* theirs;
    float normalSign;  // −1 when the courier is fixture B: the manifold's normal points the other way
};

ContactSides sidesOf(b2Contact* contact, const b2Body* courier) {
    if (contact->GetFixtureA()->GetBody() == courier) return {contact->GetFixtureB(), 1.0f};
    return {contact->GetFixtureA(), -1.0f};  // never expected (the courier's proxy id is the lowest)
}

float topOf(const objBox* record) {
    return record->y - record->height / 2;
}

// Of two floors under the courier the higher one carries him; at the same height a spring pad wins
// (it must fire whenever he stands on it), then a floor record, then the one further left.
bool carriesBetter(const objBox* a, const objBox* b) {
    if (topOf(a) != topOf(b)) return topOf(a) < topOf(b);
    const bool aPad = a->kind == kKindSpringPad;
    const bool bPad = b->kind == kKindSpringPad;
    if (aPad != bPad) return aPad;
    if (a->isFloor != b->isFloor) return a->isFloor;
    return a->x < b->x;
}

}  // namespace

std::vector<b2Contact*> gameRun::courierContacts() const {
    std::vector<b2Contact*> contacts;
    for (b2ContactEdge* edge = courier.pcBox->body->GetContactList(); edge; edge = edge->next) {
        contacts.push_back(edge->contact);
    }
    return contacts;
}

void gameRun::walkContacts() {
    walkContacts(courierContacts());
}

// A sensor (a hazard made harmless for a dying fall) voids the frame's walk; otherwise a hazard kills
// before any other fatal contact, a fatal contact before any landing, and of several landings the one
// that carries the courier best counts.
void gameRun::walkContacts(const std::vector<b2Contact*>& contacts) {
    const b2Body* courierBody = courier.pcBox->body;
    const bool anySensor = std::any_of(contacts.begin(), contacts.end(), [courierBody](b2Contact* contact) {
        return sidesOf(contact, courierBody).theirs->IsSensor();
    });
    if (anySensor) return;

    objBox* hazard = nullptr;
    bool isFatal = false;
    objBox* floor = nullptr;
    for (b2Contact* contact : contacts) {
        objBox* other = nullptr;
        switch (classifyContact(contact, other)) {
            case ContactKind::Hazard:
                if (!hazard || other->y < hazard->y) hazard = other;
                break;
            case ContactKind::Fatal:
                isFatal = true;
                break;
            case ContactKind::Landing:
                if (!floor || carriesBetter(other, floor)) floor = other;
                break;
            case ContactKind::Harmless:
                break;
        }
    }
    if (hazard) {
        courier.pcBox->isHit = true;
        isHazardHit = true;
        hazardY = hazard->y;
    } else if (isFatal) {
        courier.pcBox->isHit = true;
    } else if (floor) {
        land(floor);
    }
}

// One contact alone: `other` is set to the other fixture's record for a hazard or a landing.
gameRun::ContactKind gameRun::classifyContact(b2Contact* contact, objBox*& other) {
    const ContactSides sides = sidesOf(contact, courier.pcBox->body);
    if (!contact->IsTouching()) return ContactKind::Harmless;
    other = recordOf(sides.theirs);
    if (!other) return ContactKind::Harmless;
    if (other->type == kTypeHazard) return ContactKind::Hazard;

    const int pointCount = contact->GetManifold()->pointCount;
    if (pointCount == 0) return ContactKind::Harmless;  // a world manifold without points has no normal
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 normal = sides.normalSign * manifold.normal;
    const b2Vec2 point = manifold.points[0];

    if (normal.x >= kSideNormalX) {
        if (isAutoImmune()) {
            engine::log("TEST AUTO X");
            return ContactKind::Harmless;
        }
        const bool belowTop = other->type == kTypeSolid && point.y > topOf(other) + kSideTopMargin;
        const bool around = sides.theirs->GetBody()->GetFixtureList()->TestPoint(courier.pcPos);
        return belowTop || around ? ContactKind::Fatal : ContactKind::Harmless;
    }
    if (normal.y < -kVerticalNormal) {
        if (isAutoImmune()) {
            engine::log("TEST AUTO Y");
            return ContactKind::Harmless;
        }
        return other->type == kTypeSolid ? ContactKind::Fatal : ContactKind::Harmless;
    }
    if (normal.y > kVerticalNormal && pointCount == 2 && other->type == kTypeSolid) {
        return ContactKind::Landing;
    }
    return ContactKind::Harmless;
}

// Auto-play passes through what stands ahead and above until 1.5 past the failure x, while jumps are
// still to be replayed.
bool gameRun::isAutoImmune() const {
    return isAuto && deadPosX / kPixelsPerWorldUnit > courier.pcPos.x - kAutoImmunityMargin &&
           !autoJumpFrames.empty();
}

void gameRun::land(objBox* floor) {
    if (floor->isFloor) standSurfaceY = topOf(floor);
    isSpringReady = false;
    if (courier.isJump && courier.jumpGrace < 1) {
        courier.isJump = false;
        courier.jumpGrace = 0;
        downParticle();
    }
    if (floor->kind == kKindSpringPad) {
        isSpringJump = true;
        isHighJump = false;
        isSpringReady = true;
        makeAutoJumpAni(floor);
    } else {
        isHighJump = false;
        isSpringJump = false;
    }
    if (!courier.isJump) courier.isAir = 0;
}
