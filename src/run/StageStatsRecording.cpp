// Each attempt's end goes into the stage's stats: one write of the stats file per attempt, at its
// end, never in the frames of play.
#include <algorithm>

#include "data/GameGlobals.h"
#include "data/StageStatsFile.h"
#include "run/gameRun.h"

// At the touch that starts the attempt. A practice run going back starts on the way to its
// checkpoint: its attempt is the play from the checkpoint on.
void gameRun::startAttemptRecord() {
    endAttemptRecord(AttemptEnd::Kind::Left, courier.pcPos.x);
    attemptRecord = AttemptRecord{true, NOWSTG, practice.isPractice,
                                  std::max(practice.runFrame, practice.checkpoint.frame)};
}

void gameRun::endAttemptRecord(AttemptEnd::Kind kind, float x) {
    if (!attemptRecord.isOpen) return;
    attemptRecord.isOpen = false;
    const int frames = std::max(practice.runFrame - attemptRecord.startFrame, 0);
    StageStatsFile::current().record(attemptRecord.stageIndex, attemptRecord.isPractice,
                                     AttemptEnd{kind, x, frames});
}
