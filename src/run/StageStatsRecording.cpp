// Each attempt's end goes into the stage's stats, and the stats file is written once per attempt: at
// its end, or after a death once the curtain has closed (a write waits for the disk, a few
// milliseconds: never in the frames where something moves).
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
    StageStatsFile::current().count(attemptRecord.stageIndex, attemptRecord.isPractice,
                                    AttemptEnd{kind, x, frames});
    if (kind != AttemptEnd::Kind::Died) saveStageStats();
}

void gameRun::saveStageStats() {
    StageStatsFile::current().writePending();
}
