// The game in the browser: loads what the browser stored of the data folder, then starts the game on
// the page's canvas, its frames driven by the display (or by the test in the page's test mode). A
// page opened from a shared stage's link starts on that stage once it is proven.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/DirectStageStart.h"
#include "app/GameApplication.h"
#include "app/LanguageChoice.h"
#include "app/web/FileBridge.h"
#include "data/GameSettings.h"
#include "data/ShownText.h"
#include "data/StageSource.h"
#include "editor/EditorRoute.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/platform/web/BrowserFrames.h"
#include "engine/platform/web/CanvasFit.h"
#include "engine/platform/web/HiddenGamePause.h"
#include "engine/platform/web/LostContext.h"
#include "engine/platform/web/MusicDownloads.h"
#include "engine/platform/web/PersistentFolder.h"
#include "engine/platform/web/SideBarTouches.h"
#include "engine/platform/web/WebPage.h"
#include "engine/service/FileUtils.h"
#include "engine/service/UserDefault.h"
#include "replay/SharedStageCommands.h"

namespace {

constexpr const char* kDataFolder = "/parcel-rush";
constexpr const char* kSharedStageKey = "stage=";

// A page opened from a shared stage's link ("#stage=…") proves it with the real game before anything
// else; the game then starts on its run, or, refused, on the title screen with the page saying why.
std::optional<GivenStage> provenStageOfPage() {
    const std::string fragment = engine::WebPage::fragment();
    if (fragment.rfind(kSharedStageKey, 0) != 0) return std::nullopt;
    const double start = engine::WebPage::now();
    ProvenSharedStage proven = proveSharedLink(PR_WEB_ASSET_ROOT, "#" + fragment);
    const double proofMs = engine::WebPage::now() - start;
    engine::FileUtils::getInstance()->setAssetRoot(PR_WEB_ASSET_ROOT);
    if (!proven.stage) {
        engine::log("parcel-rush: %s", proven.error.c_str());
        engine::WebPage::announceSharedStage(false, proven.error, proofMs);
        return std::nullopt;
    }
    engine::WebPage::announceSharedStage(true, givenStageName(*proven.stage) + ": " + proven.proof.describe(),
                                         proofMs);
    return std::move(proven.stage);
}

void progressNotKept() {
    engine::UserDefault::reportNotKept("the browser's storage (IndexedDB) failed to store the data");
}

void startGame(engine::PersistentFolder::Keeping keeping) {
    const std::optional<GivenStage> shared = provenStageOfPage();
    engine::UserDefault::setDataFolder(kDataFolder);
    // The settings screen's choices, in the same stored folder: kept across reloads like the progress.
    const std::filesystem::path settingsFile = std::filesystem::path(kDataFolder) / Settings::kFileName;
    const Settings settings = loadSettings(settingsFile);
    gameSettings::keep(settingsFile, settings);
    // A store or settings that could not be read were moved aside while loading: the browser keeps
    // that too.
    engine::PersistentFolder::store();
    engine::UserDefault::setSaveListener(engine::PersistentFolder::store);
    gameSettings::setSaveListener(engine::PersistentFolder::store);
    shownTexts::use(chooseLanguage(std::nullopt, settings.language, engine::WebPage::language()));
    engine::CanvasFit::start(engine::Size(GameApplication::kDesignWidth, GameApplication::kDesignHeight));
    engine::ViewOptions view;
    view.mode = engine::ViewOptions::Mode::Window;
    view.keys = settings.keys;
    if (!engine::GLView::open(view)) {
        engine::log("parcel-rush: the page's canvas cannot be drawn on (no WebGL?)");
        return;
    }
    engine::MusicDownloads::start();
    installPageFileHandOver();
    // The one application lives as long as the page.
    std::function<engine::Scene*()> firstScene;
    if (shared) firstScene = [stage = *shared] { return directGivenStageScene(stage); };
    static GameApplication* application = new GameApplication(firstScene);
    routeToEditor();
    if (!application->launch()) return;
    // After the launch: the game's notice of it is watching now.
    if (keeping == engine::PersistentFolder::Keeping::ThisSessionOnly) {
        engine::UserDefault::reportNotKept("the browser offers no storage (IndexedDB) that works");
    }
    engine::PersistentFolder::onStoreFailure(progressNotKept);
    engine::HiddenGamePause::start();
    engine::LostContext::start();
    engine::SideBarTouches::start();
    if (engine::WebPage::isTestMode()) {
        engine::BrowserFrames::step(1);  // the title's first frame; the test steps the rest
    } else {
        engine::BrowserFrames::runWithDisplay();
    }
}

}  // namespace

int main() {
    engine::FileUtils::getInstance()->setAssetRoot(PR_WEB_ASSET_ROOT);
    engine::PersistentFolder::mount(kDataFolder, startGame);
    return 0;  // the page keeps running: the frames come from the browser
}
