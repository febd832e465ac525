#include "app/DirectStageStart.h"

#include "app/ChangeScene.h"
#include "app/ScreenRoutes.h"
#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "run/gameRun.h"

engine::Scene* directStageScene(int stageNumber) {
    UtilsImage::removeAllPlist();
    UtilsImage::preloadSheetTextures({"pc", "back", "end"});
    UtilsImage::loadImageByPlist("pc");
    UtilsImage::loadImageByPlist("back");
    UtilsImage::loadStage();
    UtilsImage::loadCATO();
    NOWSTG = stageNumber - 1;
    routeToGameScreens();
    return ChangeScene<gameRun>::scene();
}
