/*
 * Collects touches as they happen, stamped with the Director's frame number, and after each frame
 * compares the run's flags with those of the frame before to see an attempt start or finish. A
 * start drops the earlier touches and notes the frame; a finish turns what was collected into a
 * solution file with frames counted from that start. afterFrame must be called every frame, since
 * it keeps the recorder registered for touches and is the only place where attempts are noticed.
 */
#include "app/ClearRecorder.h"

#include <cstdio>

#include "app/SolutionFile.h"
#include "data/GameGlobals.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/service/FileUtils.h"
#include "run/gameRun.h"

namespace {

// Before the menu and the run, and never swallowing: the game sees every touch as it would.
constexpr int kRecorderPriority = engine::TouchDispatcher::kMenuPriority - 1;
// A stage's first attempt starts at x −5.2, an attempt after a death at x 20: 25.2 / 0.9 frames apart.
constexpr int kRestartLeadFrames = 28;
// Lies between the two starts, x −5.2 and x 20, so one comparison in startAttempt tells them
// apart.
constexpr float kRestartStartX = 10.0f;  // world units; only an attempt after a death starts beyond it

}  // namespace

ClearRecorder::ClearRecorder(std::string path) : path_(std::move(path)) {}

ClearRecorder::~ClearRecorder() {
    engine::TouchDispatcher::getInstance()->removeDelegate(this);
}

bool ClearRecorder::onTouchBegan(const engine::Touch& touch) {
    note(ScriptEvent::Kind::Began, touch);
    return true;
}

void ClearRecorder::onTouchMoved(const engine::Touch& touch) {
    note(ScriptEvent::Kind::Moved, touch);
}

void ClearRecorder::onTouchEnded(const engine::Touch& touch) {
    note(ScriptEvent::Kind::Ended, touch);
}

void ClearRecorder::note(ScriptEvent::Kind kind, const engine::Touch& touch) {
    ScriptEvent event;
    event.kind = kind;
    event.frame = static_cast<long>(engine::Director::getInstance()->getFrameCount());
    event.x = touch.location.x;
    event.y = touch.location.y;
    event.touchId = touch.id;
    touches_.push_back(event);
}

void ClearRecorder::afterFrame(std::int64_t frame, const gameRun* run) {
    // Screens drop every touch handler when they go; coming back each frame costs nothing.
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, kRecorderPriority, false);
    // Flags of another run say nothing about this one: clearing them lets a new run that is
    // already started count as a fresh attempt.
    if (run != run_) {
        run_ = run;
        started_ = finishing_ = false;
    }
    if (!run) return;
    if (run->status.isStart && !started_) startAttempt(frame, *run);
    started_ = run->status.isStart;
    // Stays set until the next startAttempt, which has to come first: auto-play on in any frame of
    // the attempt, the first included, keeps the clear from being written.
    autoPlayed_ = autoPlayed_ || run->autoPlay.isAuto;
    if (run->finish.isFinishing && !finishing_) {
        if (autoPlayed_) {
            std::fprintf(stderr, "parcel-rush: stage %d cleared with auto-play; %s not written\n", NOWSTG + 1,
                         path_.c_str());
        } else {
            writeClear(NOWSTG + 1);
        }
    }
    finishing_ = run->finish.isFinishing;
}

void ClearRecorder::startAttempt(std::int64_t frame, const gameRun& run) {
    attemptStart_ = frame;
    autoPlayed_ = false;
    afterDeath_ = run.courier.pcPos.x > kRestartStartX;
    std::vector<ScriptEvent> kept;
    for (const ScriptEvent& event : touches_) {
        // A touch noted in this very frame is kept, as it may be the one that started the attempt;
        // it becomes frame 0.
        if (event.frame >= frame) kept.push_back(event);
    }
    touches_ = std::move(kept);
}

void ClearRecorder::writeClear(int stageNumber) {
    engine::FileUtils::ReadResult stage =
        engine::FileUtils::getInstance()->getFileData(stageFilePath(stageNumber), engine::kStageFileLimit);
    if (!stage.ok) {
        std::fprintf(stderr, "parcel-rush: %s; %s not written\n", stage.error.c_str(), path_.c_str());
        return;
    }
    SolutionFile solution;
    solution.gameVersion = PR_VERSION;
    solution.stageNumber = stageNumber;
    solution.stageChecksum = stageFileChecksum(stage.bytes);
    solution.comments.push_back("recorded by hand with parcel-rush --record");
    if (afterDeath_) {
        solution.comments.push_back("an attempt after a death: touches moved " +
                                    std::to_string(kRestartLeadFrames) +
                                    " frames later to fit a fresh start");
    }
    // Only the touches that began in this attempt, with their moves and ends.
    std::vector<int> ownIds;
    for (ScriptEvent event : touches_) {
        const bool began = event.kind == ScriptEvent::Kind::Began;
        // An id is owned from its Began to its Ended. A finger already down when the attempt
        // started has no Began here, so its moves and end are dropped until that id begins again.
        if (began) ownIds.push_back(event.touchId);
        bool own = false;
        for (int id : ownIds) own = own || id == event.touchId;
        if (!own) continue;
        event.frame -= static_cast<long>(attemptStart_);
        // With the start at Director frame 500, a touch at 530 becomes 30, and 58 after a death.
        // Frame 0 stays put, being the starting touch.
        if (afterDeath_ && event.frame > 0) event.frame += kRestartLeadFrames;
        solution.events.push_back(event);
        if (event.kind == ScriptEvent::Kind::Ended) std::erase(ownIds, event.touchId);
    }
    if (auto error = saveSolution(solution, path_)) {
        std::fprintf(stderr, "parcel-rush: %s\n", error->c_str());
        return;
    }
    std::fprintf(stderr, "parcel-rush: stage %d cleared; its touches are in %s\n", stageNumber,
                 path_.c_str());
}
