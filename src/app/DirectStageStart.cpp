#include "app/DirectStageStart.h"

#include "app/ChangeScene.h"
#include "app/ScreenRoutes.h"
#include "data/GameGlobals.h"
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
