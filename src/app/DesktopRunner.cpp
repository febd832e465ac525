/*
 * Runs the game on the desktop from parsed options to exit status. What can be refused early
 * (asset root, script, record file, data folder) is checked first, then the settings and language
 * are fixed, the window or offscreen view is opened, and the application runs. A frame observer
 * does the work tied to single frames: screenshots, recording, the state dump and the late verdict
 * on the pictures decoded in the background. After the run the recorder is let go and the settings
 * saved while the engine is still up, then the engine is shut down and the exit status chosen.
 */
#include "app/DesktopRunner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/AssetRootCheck.h"
#include "app/AssetRootLookup.h"
#include "app/ClearRecorder.h"
#include "app/DirectStageStart.h"
#include "app/FrameReport.h"
#include "app/GameApplication.h"
#include "app/InputScript.h"
#include "app/LanguageChoice.h"
#include "app/RunStateDump.h"
#include "data/GameSettings.h"
#include "data/ShownText.h"
#include "data/StageSource.h"
#include "engine/platform/Director.h"
#include "engine/platform/EngineShutdown.h"
#include "engine/platform/GLView.h"
#include "engine/platform/StopSignals.h"
#include "engine/scene/TextureCache.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/FileUtils.h"
#include "engine/service/UserDefault.h"
#include "screens/jumpScene.h"

namespace {

constexpr int kExitFailure = 1;
// For input the user named that cannot be used: the script, the record file or a --data-dir
// folder. Other failures reported through fail exit with 1.
constexpr int kExitBadInput = 2;
constexpr const char* kWindowIconFile = "images/icon.png";  // in the asset root, made from the desktop icon

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "parcel-rush: %s\n", message.c_str());
    return status;
}

int brokenAssetRoot(const std::filesystem::path& assets, const std::string& problem) {
    return fail(kExitFailure, "broken asset root " + assets.string() + ": " + problem);
}

// The asset root must hold every file the game names, each loading (the pictures' pixels are checked
// apart, see runDesktop); the data folder must take a save.
std::optional<int> startUpFailure(const CommandLine& options, const std::filesystem::path& dataFolder) {
    const std::filesystem::path assets = options.assetsDir;
    // assetRootProblem and the picture decoding started later both read through FileUtils, so the
    // root has to be set first and then stay unchanged.
    engine::FileUtils::getInstance()->setAssetRoot(assets);
    const std::string broken = assetRootProblem();
    if (!broken.empty()) return brokenAssetRoot(assets, broken);
    const std::string unusable = engine::UserDefault::dataFolderProblem(dataFolder);
    if (!unusable.empty()) {
        // An unusable --data-dir is bad input, status 2; an unusable default folder was not asked
        // for, status 1.
        return fail(options.dataDir.empty() ? kExitFailure : kExitBadInput, "data folder " + unusable);
    }
    return std::nullopt;
}

// The program's frame f (0 is the first) is the Director's frame f + 1.
std::int64_t directorFrame(long programFrame) {
    return programFrame + 1;
}

// Keys of a script mean what they mean in the window, with the window's key bindings.
void injectScript(const std::vector<ScriptEvent>& events, const engine::KeyBindings& keys) {
    engine::Director* director = engine::Director::getInstance();
    // The whole script is handed over before the first frame; the Director frame given with each
    // event decides when it acts. A touch on script frame 0 goes to Director frame 1.
    for (const ScriptEvent& event : events) {
        std::int64_t frame = directorFrame(event.frame);
        switch (event.kind) {
            case ScriptEvent::Kind::Began:
                director->injectTouch(frame, engine::TouchPhase::Began, event.touchId, {event.x, event.y});
                break;
            case ScriptEvent::Kind::Moved:
                director->injectTouch(frame, engine::TouchPhase::Moved, event.touchId, {event.x, event.y});
                break;
            case ScriptEvent::Kind::Ended:
                director->injectTouch(frame, engine::TouchPhase::Ended, event.touchId, {event.x, event.y});
                break;
            case ScriptEvent::Kind::BackKey:
                director->injectBackKey(frame);
                break;
            case ScriptEvent::Kind::KeyDown:
            case ScriptEvent::Kind::KeyUp:
                director->injectKey(frame, keyEventOf(event, keys));
                break;
        }
    }
}

constexpr const char* kControllerMappingsFile = "gamecontrollerdb.txt";

// The manifest's pictures that are not in `loaded`.
std::vector<std::string> picturesBesides(const std::vector<std::string>& loaded) {
    std::vector<std::string> others;
    for (const std::string& picture : manifestPictures()) {
        if (std::find(loaded.begin(), loaded.end(), picture) == loaded.end()) others.push_back(picture);
    }
    return others;
}

// A window's settings; headless runs (tests, tools, screenshots) neither read nor write them.
std::optional<Settings> settingsFor(const CommandLine& options, const std::filesystem::path& file) {
    // The empty result also marks a headless run for the callers: its view keeps the default size,
    // and no settings are saved at the end.
    if (options.headless) return std::nullopt;
    if (options.resetSettings) {
        std::error_code ignored;
        // remove returns false both for a missing file and on an error, so the notice appears only
        // when a file really went. Either way this run begins with the defaults.
        if (std::filesystem::remove(file, ignored))
            std::fprintf(stderr, "parcel-rush: settings reset (%s)\n", file.c_str());
        return Settings{};
    }
    return loadSettings(file);
}

engine::ViewOptions viewOptionsFor(const CommandLine& options, const std::filesystem::path& assets,
                                   const std::optional<Settings>& settings,
                                   const std::filesystem::path& dataFolder) {
    engine::ViewOptions view;
    view.iconFile = (assets / kWindowIconFile).string();
    view.mode = options.headless ? engine::ViewOptions::Mode::Offscreen : engine::ViewOptions::Mode::Window;
    view.fullscreen = options.fullscreen;
    if (!settings) return view;
    view.fullscreen = options.fullscreen || settings->fullscreen;
    // A size counts only when both halves are saved, otherwise the view is told to choose one for
    // the display; a position likewise needs both, else it is left unset.
    if (settings->windowWidth && settings->windowHeight) {
        view.width = *settings->windowWidth;
        view.height = *settings->windowHeight;
    } else {
        view.sizeForDisplay = true;
    }
    if (settings->windowX && settings->windowY) {
        view.position =
            engine::Vec2(static_cast<float>(*settings->windowX), static_cast<float>(*settings->windowY));
    }
    view.scaleMode = settings->scaling;
    view.keys = settings->keys;
    view.controllerMappings = dataFolder / kControllerMappingsFile;
    return view;
}

// The window as the player left it, for the next start.
void keepWindowPlace(Settings& settings) {
    // Needs the view still open, so it runs before shutdownEngine. Without a placement the
    // settings stay as they were, and without a known position the earlier saved one is kept.
    const engine::GLView* view = engine::GLView::getInstance();
    const std::optional<engine::WindowPlacement> place = view ? view->placement() : std::nullopt;
    if (!place) return;
    settings.fullscreen = place->fullscreen;
    settings.windowWidth = place->width;
    settings.windowHeight = place->height;
    if (place->hasPosition) {
        settings.windowX = place->x;
        settings.windowY = place->y;
    }
}

}  // namespace

// sharedStage may be null, and options.stage wins if both are given. options.assetsDir must
// already be filled in, as no folder is searched for here.
int runDesktop(const CommandLine& options, const GivenStage* sharedStage) {
    engine::installStopSignals();
    std::filesystem::path assets = options.assetsDir;
    if (!looksLikeAssetRoot(assets)) {
        return fail(
            kExitFailure,
            assets.string() + ": not an asset root (no anim/ folder); build the game or pass --assets DIR");
    }
    std::optional<std::vector<ScriptEvent>> script;
    if (!options.scriptFile.empty()) {
        InputScriptResult loaded = loadInputScript(options.scriptFile);
        if (!loaded.events) return fail(kExitBadInput, loaded.error);
        script = std::move(loaded.events);
    }
    if (!options.recordFile.empty()) {
        // Asked before play so that a file that cannot be replaced is refused now, not after the
        // player has cleared a stage.
        const std::string refused = engine::replaceProblem(options.recordFile);
        if (!refused.empty()) return fail(kExitBadInput, options.recordFile + ": " + refused);
    }

    const std::filesystem::path dataFolder = options.dataDir.empty()
                                                 ? engine::UserDefault::defaultDataFolder()
                                                 : std::filesystem::path(options.dataDir);
    if (std::optional<int> failure = startUpFailure(options, dataFolder)) return *failure;
    // Before the first frame only what it draws: the title's pictures decode while the render device
    // comes up, and they must load before the title is built; the others are decoded in the background
    // and checked after the first frame, before any input is taken.
    const bool startsOnRun = options.stage || sharedStage;
    const std::vector<std::string> firstPictures =
        startsOnRun ? std::vector<std::string>() : jumpScene::pictures();
    // Comes after startUpFailure, which sets the asset root, and before the view opens;
    // texturesProblem reports on these pictures once it is open.
    engine::TextureCache::getInstance()->decodeAhead(firstPictures);
    PictureDecodingCheck otherPictures(picturesBesides(firstPictures));
    engine::UserDefault::setDataFolder(dataFolder);
    const std::filesystem::path settingsFile = dataFolder / Settings::kFileName;
    const std::optional<Settings> settings = settingsFor(options, settingsFile);
    // A headless run's settings screen changes its own run only.
    gameSettings::keep(settings ? std::optional(settingsFile) : std::nullopt, settings.value_or(Settings{}));
    shownTexts::use(
        chooseLanguage(options.language, settings ? settings->language : std::nullopt, messagesLocale()));
    if (!options.headless && !engine::GLView::hasDisplay()) {
        return fail(kExitFailure, "no display to open the window on (is DISPLAY set?); use --headless");
    }
    if (!engine::GLView::open(viewOptionsFor(options, assets, settings, dataFolder))) {
        return fail(kExitFailure, "no window could be opened");
    }

    if (const std::string broken = texturesProblem(firstPictures); !broken.empty()) {
        engine::shutdownEngine();
        return brokenAssetRoot(assets, broken);
    }

    // Left empty when neither stage is given. The lambdas hold copies of the stage and the
    // practice flag, so they do not depend on the caller's objects when called.
    std::function<engine::Scene*()> firstScene;
    if (options.stage) {
        firstScene = [stage = *options.stage, practice = options.practice] {
            return directStageScene(stage, practice);
        };
    } else if (sharedStage) {
        firstScene = [stage = *sharedStage, practice = options.practice] {
            return directGivenStageScene(stage, practice);
        };
    }
    GameApplication app(firstScene);

    engine::Director* director = engine::Director::getInstance();
    // A headless run has no settings and so takes the default key bindings, which keeps a script's
    // keys independent of the player's own.
    if (script) injectScript(*script, settings ? settings->keys : engine::KeyBindings::defaults());
    if (options.frames) director->setFrameLimit(*options.frames);
    std::vector<bool> screenshotsTaken(options.screenshots.size(), false);
    std::unique_ptr<ClearRecorder> recorder;
    if (!options.recordFile.empty()) recorder = std::make_unique<ClearRecorder>(options.recordFile);
    // The Director ends with its last frame, taking the run with it: the state is read after each frame.
    std::string lastState = "null";
    // Has three states: no value while the background decoding has not been asked, an empty string
    // when its pictures are sound, otherwise the problem. This way problem() is asked once,
    // normally on the first observed frame.
    std::optional<std::string> lateBroken;
    FrameReport frameReport;
    director->setFrameObserver([&](std::int64_t frame) {
        frameReport.afterFrame(frame, director->getFramesPresented());
        for (std::size_t i = 0; i < options.screenshots.size(); ++i) {
            const Screenshot& shot = options.screenshots[i];
            // FILE@0 is taken at Director frame 1. A failed save leaves false, the same as a frame
            // never reached.
            if (frame == directorFrame(shot.frame)) screenshotsTaken[i] = director->saveScreenshot(shot.file);
        }
        if (recorder) recorder->afterFrame(frame, findRunningRun(director->getRunningScene()));
        if (options.dumpState) {
            const gameRun* run = findRunningRun(director->getRunningScene());
            // Overwritten each frame, so the dump shows the last one; it is null if no run was on
            // screen then.
            lastState = run ? runStateJson(*run).dump(2) : "null";
        }
        // Once the first frame is shown, and before the next takes any input.
        if (!lateBroken) {
            lateBroken = otherPictures.problem();
            // A limit equal to the frame just done asks for no further ones, so a broken picture
            // ends the program before the game is played.
            if (!lateBroken->empty()) director->setFrameLimit(frame);
        }
    });

    int status = app.run();
    // Covers a run that ended before any frame was observed; after this line lateBroken holds a
    // value, which the check below relies on.
    if (!lateBroken) lateBroken = otherPictures.problem();
    if (options.dumpState) std::printf("%s\n", lastState.c_str());
    if (options.reportFrames) frameReport.print(stdout);
    // The observer refers to locals of this function, and the recorder's destructor needs the
    // touch dispatcher, so both go before shutdownEngine.
    director->setFrameObserver({});
    recorder.reset();
    if (settings) {
        // Read afresh from gameSettings, not from the copy loaded at the start, so that changes
        // made during play are saved too.
        Settings last = gameSettings::current();
        keepWindowPlace(last);
        saveSettings(settingsFile, last);
    }
    engine::shutdownEngine();

    // The order decides which cause is reported: broken assets, then a stop signal, then the
    // application's own status, then the first missing screenshot. A run stopped by a signal
    // therefore does not complain about screenshots it had no time to take.
    if (!lateBroken->empty()) return brokenAssetRoot(assets, *lateBroken);
    if (const int signal = engine::stopSignalReceived()) return engine::exitStatusForSignal(signal);
    if (status != 0) return status;
    for (std::size_t i = 0; i < options.screenshots.size(); ++i) {
        if (screenshotsTaken[i]) continue;
        const Screenshot& shot = options.screenshots[i];
        return fail(kExitFailure, shot.file + ": not written (frame " + std::to_string(shot.frame) +
                                      " was not reached or not drawn, or the file could not be written)");
    }
    return 0;
}
