// Definitions of the run still to be written: the obstacles, their contacts and kicks, auto-play,
// death and restart, talk boxes, the stage end and the pause. Each one here
// is the least the frame loop needs to link and run; its own file replaces it. Until then a fatal
// contact freezes the run (no death sequence) and the pause corner does nothing.

#include <box2d/box2d.h>

#include "data/objBox.h"
#include "run/RunConstants.h"
#include "run/gameRun.h"

// --- Obstacle construction --------------------------------------------------------------------------

void gameRun::makeBoxes(int /*stageNumber*/) {
    popNextJumpArea();
}

// The ground that travels under the courier: a record and its body, not yet drawn.
void gameRun::createBottom() {
    auto* ground = new objBox();
    bottomBox = ground;
    ground->release();
    bottomBox->type = run::kTypeSolid;
    bottomBox->x = 48.0f;
    bottomBox->y = 59.0f;
    bottomBox->width = 150.0f;
    bottomBox->height = 10.0f;
    b2BodyDef bodyDef;
    bodyDef.position.Set(bottomBox->x, bottomBox->y);
    bottomBox->body = world->CreateBody(&bodyDef);
    b2PolygonShape shape;
    shape.SetAsBox(75.0f, 5.5f);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.friction = 0.0f;
    fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(bottomBox.get());
    bottomBox->body->CreateFixture(&fixtureDef);
}

void gameRun::addObjectToBach() {}

// --- Obstacle contact, kicking and sliding ------------------------------------------------------------

void gameRun::checkBox() {
    checkGuide();
    highJumpBox = nullptr;
}
void gameRun::checkKobj() {}
void gameRun::checkSlidArea() {}
void gameRun::startKickAni() {}
void gameRun::makeAutoJumpAni(objBox* /*pad*/) {}
void gameRun::makeJumpAction(objBox* /*jumpBox*/) {}

// --- Stage end, pause and popup answers ------------------------------------------------------------------

bool gameRun::startFinishing() {
    return true;
}
void gameRun::finishWalk() {}
void gameRun::doResultNotify(engine::Ref* /*object*/) {}
void gameRun::clickPause(engine::Ref* /*sender*/) {}
