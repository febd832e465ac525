/*
 * Sends each screen change to a ChangeScene of the matching screen, except the editor, which is
 * reached through a function pointer set from outside.
 */
#include "app/ScreenRoutes.h"

#include "app/ChangeScene.h"
#include "run/gameRun.h"
#include "screens/jumpScene.h"
#include "screens/mainSeen.h"
#include "screens/prologSeen.h"
#include "ui/SceneRouter.h"

namespace {

void (*editorRoute)() = nullptr;

class GameScreenRoutes final : public SceneRouter {
public:
    void openEditor() override {
        // With no route set, the request does nothing.
        if (editorRoute) editorRoute();
    }
    bool hasEditor() const override { return editorRoute != nullptr; }
    void openTitle() override { ChangeScene<jumpScene>::go(); }
    void openStageSelect() override { ChangeScene<mainSeen>::go(); }
    void openPrologue() override { ChangeScene<prologSeen>::go(); }
    void openRun() override { ChangeScene<gameRun>::go(); }
};

}  // namespace

void routeToGameScreens() {
    // One static object serves repeated calls and lives until the program ends.
    static GameScreenRoutes routes;
    SceneRouter::install(routes);
}

void routeEditorTo(void (*openEditor)()) {
    editorRoute = openEditor;
}
