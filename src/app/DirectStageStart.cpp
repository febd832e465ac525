/*
 * Loads the sheets and saved values the run relies on, sets the stage and practice globals, and
 * only then builds the transitional scene. A given stage is queued as the next to play before that
 * same path runs.
 */
#include "app/DirectStageStart.h"

#include <algorithm>
#include <utility>

#include "app/ChangeScene.h"
#include "app/ScreenRoutes.h"
#include "data/GameGlobals.h"
#include "data/MyStages.h"
#include "data/StageSource.h"
#include "data/UtilsImage.h"
#include "run/Practice.h"
#include "run/gameRun.h"

engine::Scene* directStageScene(int stageNumber, bool isPractice) {
    UtilsImage::removeAllPlist();
    UtilsImage::preloadSheetTextures({"pc", "back", "end"});
    UtilsImage::loadImageByPlist("pc");
    UtilsImage::loadImageByPlist("back");
    UtilsImage::loadStage();
    UtilsImage::loadCATO();
    NOWSTG = stageNumber - 1;
    nextPracticeStart() = PracticeStart{};
    nextPracticeStart().isPractice = isPractice;
    routeToGameScreens();
    return ChangeScene<gameRun>::scene();
}

engine::Scene* directGivenStageScene(GivenStage stage, bool isPractice) {
    // Taken before the stage is moved away; a playsAs of 0 becomes 1.
    const int playsAs = std::clamp(stage.playsAs, 1, kStageCount);
    myStages::noteOpened(stage);
    stageSource::playNext(std::move(stage));
    return directStageScene(playsAs, isPractice);
}
