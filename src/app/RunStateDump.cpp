/*
 * Collects the run's state from the gameRun layer and from a few globals into one JSON object, and
 * finds that layer in a scene. A caller looks for the run first, since runStateJson takes a
 * reference and needs a run to exist.
 */
#include "app/RunStateDump.h"

#include "data/GameGlobals.h"
#include "engine/scene/Scene.h"
#include "run/gameRun.h"

namespace {
// Goes through a vector of int, so any container with int-like elements and iterators gives a
// plain JSON array, empty when there are no frames.
template <class List>
nlohmann::json listJson(const List& frames) {
    return nlohmann::json(std::vector<int>(frames.begin(), frames.end()));
}
}  // namespace

nlohmann::json runStateJson(const gameRun& run) {
    // Each entry is a pair that starts with a string, which makes nlohmann::json build an object
    // and not an array. NOWSTG counts from 0, so a value of 2 is printed as stage 3.
    return {
        {"stage", NOWSTG + 1},
        {"playFrame", run.clocks.playFrame},
        {"pcPos", {{"x", run.courier.pcPos.x}, {"y", run.courier.pcPos.y}}},
        {"isStart", run.status.isStart},
        {"isJump", run.courier.isJump},
        {"isSlide", run.courier.isSlide},
        {"isKick", run.courier.isKick},
        {"isDie", run.death.isDie},
        {"isPaused", run.status.isPaused},
        {"dieCount", run.death.dieCount},
        {"isAuto", run.autoPlay.isAuto},
        {"isFinishing", run.finish.isFinishing},
        {"isStageOver", run.finish.isStageOver},
        {"CATO", CATO},
        {"isPractice", run.practice.isPractice},
        {"checkpointFrame", run.practice.checkpoint.frame},
        {"checkpointX", run.practice.checkpoint.x},
        {"STGCL", STGCL},
        {"jumpFrames", listJson(run.input.jumpFrames)},
        {"kickFrames", listJson(run.input.kickFrames)},
        {"slideFrames", listJson(run.input.slideFrames)},
        {"slideUpFrames", listJson(run.input.slideUpFrames)},
        {"autoJumpFrames", listJson(run.autoPlay.autoJumpFrames)},
        {"autoKickFrames", listJson(run.autoPlay.autoKickFrames)},
        {"autoSlideFrames", listJson(run.autoPlay.autoSlideFrames)},
        {"autoSlideUpFrames", listJson(run.autoPlay.autoSlideUpFrames)},
    };
}

const gameRun* findRunningRun(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const engine::Node* child : scene->getChildren()) {
        // Only direct children of the scene are tested, and the first gameRun among them is
        // returned.
        if (auto* run = dynamic_cast<const gameRun*>(child)) return run;
    }
    return nullptr;
}
