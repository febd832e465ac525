// The contact walk: the courier's contacts of this frame, in Box2D's list order, sorted into landings,
// fatal hits and harmless touches.
//
// Box2D lists a body's contacts newest first and keeps a contact for as long as the two bodies'
// bounding boxes overlap. While the courier runs, the ground contact is kept from frame to frame, so a
// block, pad or hazard he meets is listed before it; a jump that takes him clear of the ground's box
// ends it, and on the way down it comes back before what he already touches; a slide, which gives him
// a new fixture, makes all his contacts anew. The first fatal contact or landing decides the frame,
// with one exception: a hazard kills wherever it stands in the list, also behind that landing.

#include <box2d/box2d.h>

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

float topOf(const objBox& record) {
    return record.y - record.height / 2;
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

// The first sensor (a hazard made harmless for a dying fall) ends the walk. Before it, the first fatal
// contact or landing decides, unless a hazard is touched anywhere up to that sensor: then the first
// hazard listed kills, and its height is the one the death uses.
void gameRun::walkContacts(const std::vector<b2Contact*>& contacts) {
    ContactKind decision = ContactKind::Harmless;
    objBox* decider = nullptr;
    for (b2Contact* contact : contacts) {
        if (sidesOf(contact, courier.pcBox->body).theirs->IsSensor()) break;
        objBox* other = nullptr;
        const ContactKind kind = decision == ContactKind::Harmless ? classifyContact(contact, other)
                                                                   : hazardOrHarmless(contact, other);
        if (kind == ContactKind::Hazard) {
            courier.pcBox->isHit = true;
            death.isHazardHit = true;
            death.hazardY = other->y;
            return;
        }
        if (kind != ContactKind::Harmless) {
            decision = kind;
            decider = other;
        }
    }
    if (decision == ContactKind::Fatal) courier.pcBox->isHit = true;
    if (decision == ContactKind::Landing) land(*decider);
}

// The only question left once a contact has decided: `other` is set to the hazard's record.
gameRun::ContactKind gameRun::hazardOrHarmless(b2Contact* contact, objBox*& other) const {
    if (!contact->IsTouching()) return ContactKind::Harmless;
    other = recordOf(sidesOf(contact, courier.pcBox->body).theirs);
    return other && other->type == kTypeHazard ? ContactKind::Hazard : ContactKind::Harmless;
}

// One contact alone: `other` is set to the other fixture's record for a hazard or a landing.
gameRun::ContactKind gameRun::classifyContact(b2Contact* contact, objBox*& other) const {
    if (hazardOrHarmless(contact, other) == ContactKind::Hazard) return ContactKind::Hazard;
    if (!other) return ContactKind::Harmless;  // not touching, or a body without a record
    const ContactSides sides = sidesOf(contact, courier.pcBox->body);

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
        const bool belowTop = other->type == kTypeSolid && point.y > topOf(*other) + kSideTopMargin;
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
    return autoPlay.isAuto && death.deadPosX / kPixelsPerWorldUnit > courier.pcPos.x - kAutoImmunityMargin &&
           !autoPlay.autoJumpFrames.empty();
}

void gameRun::land(const objBox& floor) {
    if (floor.isFloor) camera.standSurfaceY = topOf(floor);
    moves.isSpringReady = false;
    if (courier.isJump && courier.jumpGrace < 1) {
        courier.isJump = false;
        courier.jumpGrace = 0;
        downParticle();
    }
    if (floor.kind == kKindSpringPad) {
        moves.isSpringJump = true;
        moves.isHighJump = false;
        moves.isSpringReady = true;
        makeAutoJumpAni(&floor);
    } else {
        moves.isHighJump = false;
        moves.isSpringJump = false;
    }
    if (!courier.isJump) courier.isAir = 0;
}
