// Definitions of the run still to be written: auto-play,
// death and restart, talk boxes, the stage end and the pause. Each one here
// is the least the frame loop needs to link and run; its own file replaces it. Until then a fatal
// contact freezes the run (no death sequence) and the pause corner does nothing.

#include <box2d/box2d.h>

#include "data/objBox.h"
#include "run/RunConstants.h"
#include "run/gameRun.h"

// --- Stage end, pause and popup answers ------------------------------------------------------------------

void gameRun::createFinishBox() {}
bool gameRun::startFinishing() {
    return true;
}
void gameRun::finishWalk() {}
void gameRun::doResultNotify(engine::Ref* /*object*/) {}
void gameRun::clickPause(engine::Ref* /*sender*/) {}
