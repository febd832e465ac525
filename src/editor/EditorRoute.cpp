/*
 * Hands the screen routes a callback that opens EditorScreen when run.
 */
#include "editor/EditorRoute.h"

#include "app/ChangeScene.h"
#include "app/ScreenRoutes.h"
#include "editor/EditorScreen.h"

void routeToEditor() {
    routeEditorTo([] { ChangeScene<EditorScreen>::go(); });
}
