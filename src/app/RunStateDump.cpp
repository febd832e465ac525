#include "app/RunStateDump.h"

#include "data/GameGlobals.h"
#include "engine/scene/Scene.h"
#include "run/gameRun.h"

namespace {
template <class List>
nlohmann::json listJson(const List& frames) {
    return nlohmann::json(std::vector<int>(frames.begin(), frames.end()));
}
}  // namespace

nlohmann::json runStateJson(const gameRun& run) {
    return {
        {"stage", NOWSTG + 1},
        {"playFrame", run.playFrame},
        {"pcPos", {{"x", run.courier.pcPos.x}, {"y", run.courier.pcPos.y}}},
        {"isStart", run.isStart},
        {"isJump", run.courier.isJump},
        {"isSlide", run.courier.isSlide},
        {"isKick", run.courier.isKick},
        {"isDie", run.isDie},
        {"isPaused", run.isPaused},
        {"dieCount", run.dieCount},
        {"isAuto", run.isAuto},
        {"isFinishing", run.isFinishing},
        {"isStageOver", run.isStageOver},
        {"CATO", CATO},
        {"STGCL", STGCL},
        {"jumpFrames", listJson(run.jumpFrames)},
        {"kickFrames", listJson(run.kickFrames)},
        {"slideFrames", listJson(run.slideFrames)},
        {"slideUpFrames", listJson(run.slideUpFrames)},
        {"autoJumpFrames", listJson(run.autoJumpFrames)},
        {"autoKickFrames", listJson(run.autoKickFrames)},
        {"autoSlideFrames", listJson(run.autoSlideFrames)},
        {"autoSlideUpFrames", listJson(run.autoSlideUpFrames)},
    };
}

const gameRun* findRunningRun(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const engine::Node* child : scene->getChildren()) {
        if (auto* run = dynamic_cast<const gameRun*>(child)) return run;
    }
    return nullptr;
}
