/*
 * Steps the engine's Director by hand, one frame at a time, so that scripted input can play a
 * stage and its result can be read. The constructor sets up the engine; a stage must then be
 * entered without an error before run(), step() or runUntilOutcome() is of use. Both ways of
 * entering end in enterRun, which sets startFrame_, the origin that inject and nextFrame count
 * from. runUntilOutcome repeats step, and a clear is confirmed by playing on through the finish
 * walk.
 */
#include "replay/GameSession.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/DirectStageStart.h"
#include "app/RunStateDump.h"
#include "data/GameGlobals.h"
#include "data/StageSource.h"
#include "data/objBox.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/GLView.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/service/FileUtils.h"
#include "engine/service/UserDefault.h"
#include "run/gameRun.h"

namespace {

constexpr int kMaxFramesToEnterRun = 10;
// Stands for the whole courier sheet: if this frame is not in the cache, enterRun refuses to
// start.
constexpr const char* kSheetProbeFrame = "ani_pc_kick_0.png";
// The finish walk is 80 world units at 0.9 a frame; beyond this something is wrong with the stage end.
constexpr int kMaxFinishWalkFrames = 400;

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "parcel-rush-replay-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X's, so it needs the string's
    // own writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    return pattern;
}

engine::Director& director() {
    return *engine::Director::getInstance();
}

}  // namespace

GameSession::GameSession(const Options& options) : onFrame_(options.onFrame) {
    if (options.dataDir.empty()) {
        dataDir_ = makeTemporaryFolder();
        // Only a folder made here is removed by the destructor; one named by the caller is left in
        // place.
        ownsDataDir_ = true;
    } else {
        dataDir_ = options.dataDir;
    }
    if (!options.showGameLog) engine::setLogSink([](const std::string&) {});
    engine::UserDefault::setDataFolder(dataDir_);
    engine::FileUtils::getInstance()->setAssetRoot(options.assets);
    engine::ViewOptions view;
    view.mode = engine::ViewOptions::Mode::NoDrawing;
    engine::GLView* glView = engine::GLView::open(view);
    if (!glView) throw std::runtime_error("the engine cannot start without drawing");
    director().setOpenGLView(glView);
    glView->setDesignResolutionSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight,
                                    engine::ResolutionPolicy::ExactFit);
}

GameSession::~GameSession() {
    // The engine goes first, because it was set up on the data folder that is deleted below. The
    // log sink stays until then, so shutdown messages are still dropped or shown as chosen.
    engine::shutdownEngine();
    engine::setLogSink(nullptr);
    if (ownsDataDir_) {
        std::error_code ignored;
        // The overload with an error code reports a failure instead of throwing, which in a
        // destructor would end the process.
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

// An empty string means success, here and in the other enter methods; anything else is the reason
// for the failure.
std::string GameSession::enterStage(int stageNumber, bool isPractice) {
    const std::string stageFile = "txt/stg" + std::to_string(stageNumber) + ".txt";
    if (!engine::FileUtils::getInstance()->isFileExist(stageFile)) {
        return (engine::FileUtils::getInstance()->getAssetRoot() / stageFile).string() +
               ": no such stage file";
    }
    return enterRun(directStageScene(stageNumber, isPractice), "stage " + std::to_string(stageNumber));
}

std::string GameSession::enterGivenStage(GivenStage stage, bool isPractice) {
    // The name is taken before the stage is moved into the scene.
    const std::string name = givenStageName(stage);
    return enterRun(directGivenStageScene(std::move(stage), isPractice), name);
}

std::string GameSession::enterRun(engine::Scene* scene, const std::string& stageName) {
    // Without its sheets the run would play with empty animations, and a kick would last no time.
    if (!engine::SpriteFrameCache::getInstance()->hasFrame(kSheetProbeFrame)) {
        return (engine::FileUtils::getInstance()->getAssetRoot() / "anim/pc.plist").string() +
               ": the courier's sheet cannot be loaded (see --verbose)";
    }
    // Silent: no sound device is ever opened, so nothing runs beside the game (and copies are exact).
    MUSIC = 0;
    SOUND = 0;
    if (director().getRunningScene()) {
        director().replaceScene(scene);
    } else {
        director().runWithScene(scene);
    }
    // Stops as soon as a run is found, so no frame of it is used up needlessly, and gives up after
    // ten frames.
    for (int i = 0; i < kMaxFramesToEnterRun && !findRunningRun(director().getRunningScene()); ++i) {
        director().stepFrame();
    }
    if (!findRunningRun(director().getRunningScene())) return "the run of " + stageName + " did not start";
    // With a frame count of 7 this becomes 8, and nextFrame() gives 7 + 1 − 8 = 0.
    startFrame_ = director().getFrameCount() + 1;
    return {};
}

// Dereferences the run without a check, so hasRun() must be true.
gameRun& GameSession::run() const {
    return *const_cast<gameRun*>(findRunningRun(director().getRunningScene()));
}

bool GameSession::hasRun() const {
    return findRunningRun(director().getRunningScene()) != nullptr;
}

int GameSession::nextFrame() const {
    return static_cast<int>(director().getFrameCount() + 1 - startFrame_);
}

void GameSession::inject(const ScriptEvent& event) {
    // Turns the script's frame into the Director's: with startFrame_ 8, event frame 5 is queued on
    // 13.
    const std::int64_t frame = startFrame_ + event.frame;
    const engine::Vec2 at(event.x, event.y);
    switch (event.kind) {
        case ScriptEvent::Kind::Began:
            director().injectTouch(frame, engine::TouchPhase::Began, event.touchId, at);
            break;
        case ScriptEvent::Kind::Moved:
            director().injectTouch(frame, engine::TouchPhase::Moved, event.touchId, at);
            break;
        case ScriptEvent::Kind::Ended:
            director().injectTouch(frame, engine::TouchPhase::Ended, event.touchId, at);
            break;
        case ScriptEvent::Kind::BackKey:
            director().injectBackKey(frame);
            break;
        case ScriptEvent::Kind::KeyDown:
        case ScriptEvent::Kind::KeyUp:
            director().injectKey(frame, keyEventOf(event, engine::KeyBindings::defaults()));
            break;
    }
}

Outcome GameSession::step() {
    // Read before stepping, since the number is derived from the Director's frame count.
    const int frame = nextFrame();
    director().stepFrame();
    // Between two runs there is nothing to read: the observer is skipped and x is reported as 0.
    if (!hasRun()) return Outcome{.kind = Outcome::Kind::Running, .frame = frame, .x = 0.0f};
    if (onFrame_) onFrame_(frame, run());
    return readOutcome(frame);
}

Outcome GameSession::readOutcome(int frame) {
    const gameRun& game = run();
    Outcome outcome;
    outcome.frame = frame;
    outcome.x = game.courier.pcPos.x;
    // Death is tested first, so a fatal contact on the frame that reaches the finish counts as
    // died. The finish line counts only when its x is above 0.
    if (game.courier.pcBox->isHit || game.death.isDie) {
        outcome.kind = Outcome::Kind::Died;
    } else if (game.finish.isFinishing ||
               (game.finish.finishLineX > 0.0f && game.courier.pcPos.x >= game.finish.finishLineX)) {
        outcome.kind = Outcome::Kind::Cleared;
    }
    return outcome;
}

// Returns the clear it was given, so frame and x stay those of the finish and not of the end of
// the walk. A death on the way replaces it. These steps are not held to runUntilOutcome's
// lastFrame.
Outcome GameSession::confirmClear(Outcome clear) {
    if (!run().finish.isFinishing) return clear;  // a stage end without the walk: the line is the finish
    for (int i = 0; i < kMaxFinishWalkFrames && !run().finish.isFinishKicked; ++i) {
        Outcome later = step();
        if (later.died()) return later;
    }
    return clear;
}

Outcome GameSession::runUntilOutcome(int lastFrame) {
    Outcome outcome;
    while (nextFrame() <= lastFrame) {
        outcome = step();
        if (outcome.died()) return outcome;
        if (outcome.cleared()) return confirmClear(outcome);
    }
    outcome.kind = Outcome::Kind::OutOfFrames;
    // The last frame that ran: after lastFrame 100 the next is 101, so 100 is reported. If
    // lastFrame was already past, no step is taken.
    outcome.frame = nextFrame() - 1;
    outcome.x = run().courier.pcPos.x;
    return outcome;
}
