#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "app/InputScript.h"
#include "replay/StageAssets.h"
#include "support/HeadlessEngine.h"

// The events of stage `stage`'s committed solution in the built asset root, checked against the stage.
inline std::vector<ScriptEvent> committedSolution(int stage) {
    const std::filesystem::path assets = support::HeadlessEngine::assetRoot();
    stage_assets::CheckedSolution checked =
        stage_assets::loadChecked(assets, stage, stage_assets::solutionPath(assets, stage).string());
    if (!checked.solution) throw std::runtime_error(checked.error);
    return checked.solution->events;
}
