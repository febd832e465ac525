// What the page's Module.parcelRush offers the browser tests: the game's state, and stepping the
// frames one by one in the page's test mode.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/RunStateDump.h"
#include "data/GameGlobals.h"
#include "data/GameSettings.h"
#include "data/ShownText.h"
#include "data/StageStatsFile.h"
#include "data/objBox.h"
#include "editor/EditorScreen.h"
#include "editor/EditorSession.h"
#include "editor/MyStagesList.h"
#include "engine/platform/Director.h"
#include "engine/platform/web/BrowserFrames.h"
#include "engine/platform/web/WebPage.h"
#include "engine/scene/Scene.h"
#include "engine/service/AudioEngine.h"
#include "run/gameRun.h"
#include "screens/jumpScene.h"
#include "screens/mainSeen.h"
#include "screens/prologSeen.h"
#include "ui/SaveFailureNotice.h"
#include "ui/SharePop.h"

namespace {

template <class Screen>
bool shows(const engine::Scene* scene) {
    for (const engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<const Screen*>(child)) return true;
    }
    return false;
}

const char* screenName(const engine::Scene* scene) {
    if (!scene) return "other";
    if (shows<jumpScene>(scene)) return "title";
    if (shows<prologSeen>(scene)) return "prologue";
    if (shows<mainSeen>(scene)) return "stageSelect";
    if (shows<gameRun>(scene)) return "run";
    if (shows<EditorScreen>(scene)) return "editor";
    return "other";
}

const EditorScreen* editorOf(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const engine::Node* child : scene->getChildren()) {
        if (auto* editor = dynamic_cast<const EditorScreen*>(child)) return editor;
    }
    return nullptr;
}

// The editor's stage and what lies over it: the play, my stages, the share screen and its link.
nlohmann::json editorJson(const EditorScreen& screen) {
    const editor::EditorSession& session = editor::editorSession();
    const auto* share = dynamic_cast<const SharePop*>(screen.getChildByTag(SharePop::kTag));
    nlohmann::json selected = nullptr;  // the design point of the first selected record's corner
    if (!session.edit.selection().empty()) {
        if (const auto record = session.edit.model().find(*session.edit.selection().begin())) {
            const engine::Vec2 at = screen.screenAt({record->x, record->y});
            selected = {{"x", at.x}, {"y", at.y}};
        }
    }
    return {{"playing", screen.isPlaying()},
            {"selected", selected},
            {"records", session.edit.model().recordCount()},
            {"cleared", session.hasClear()},
            {"stageText", session.edit.model().toText()},
            {"status", screen.statusText()},
            {"myStagesOpen", screen.getChildByTag(MyStagesList::kTag) != nullptr},
            {"shareLink", share ? share->link() : ""},
            {"shareNote", share ? share->note() : ""}};
}

constexpr int kExitQuestionTag = 1000;  // the quit question's popups, on the screen's layer

int exitQuestions(const engine::Scene* scene) {
    int count = 0;
    for (const engine::Node* screen : scene->getChildren()) {
        for (const engine::Node* child : screen->getChildren())
            count += child->getTag() == kExitQuestionTag ? 1 : 0;
    }
    return count;
}

// What the settings screen changes that a test can find again after a reload (the music and sound
// switches are kept with the progress, the rest in the settings file).
nlohmann::json settingsJson(const Settings& settings) {
    return {{"musicVolume", settings.musicVolume},
            {"effectsVolume", settings.effectsVolume},
            {"music", MUSIC == 1},
            {"sound", SOUND == 1},
            {"ghost", settings.isGhostShown},
            {"language", settings.language ? codeOf(*settings.language) : ""}};
}

// The counts the stats view shows for one kind of attempt.
nlohmann::json tallyJson(const StageTally& tally) {
    return {{"attempts", tally.attempts}, {"deaths", tally.deaths}, {"clears", tally.clears}};
}

}  // namespace

extern "C" {

// {"frame": the Director's frame, "scene": title|prologue|stageSelect|run|editor|other, "music":
// whether music is heard (playing, not paused), "exitQuestions": the quit questions open,
// "savingNotice": whether the notice that progress is not saved shows, "fatalContact": the courier
// was hit fatally in this frame (the run marks him dead in the next), "ghostFrames": the frames of the
// stage's best attempt the run holds (read from its file at the stage's start), "run": what
// --dump-state prints, or null, "editor": the editor's stage and what lies over it (editorJson), or
// null, "language": the language spoken, "settings": the settings screen's volumes, ghost and
// language, and the music and sound switches}.
// The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* parcelRushState() {
    static std::string text;
    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    const gameRun* run = findRunningRun(scene);
    nlohmann::json state = {
        {"frame", director->getFrameCount()},
        {"scene", screenName(scene)},
        {"music", engine::AudioEngine::getInstance()->isBackgroundMusicPlaying()},
        {"exitQuestions", scene ? exitQuestions(scene) : 0},
        {"savingNotice", scene && scene->getChildByTag(SaveFailureNotice::kTag) != nullptr},
        {"fatalContact", run && run->courier.pcBox && run->courier.pcBox->isHit},
        {"ghostFrames", run ? run->ghost.best.frames.size() : 0},
        {"run", run ? runStateJson(*run) : nlohmann::json(nullptr)},
        {"editor", editorOf(scene) ? editorJson(*editorOf(scene)) : nlohmann::json(nullptr)},
        {"language", codeOf(shownTexts::current())},
        {"settings", settingsJson(gameSettings::current())}};
    text = state.dump();
    return text.c_str();
}

// {"plain": {"attempts", "deaths", "clears"}, "practice": {…}} of stage `stageNumber` (1 … 20), as the
// stats view reads them (from the stats file, when first asked for); null for another number. The text
// lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* parcelRushStageStats(int stageNumber) {
    static std::string text;
    nlohmann::json stats(nullptr);
    if (stageNumber >= 1 && stageNumber <= kStageCount) {
        const StageStats& stage = StageStatsFile::current().of(stageNumber - 1);
        stats = {{"plain", tallyJson(stage.plain)}, {"practice", tallyJson(stage.practice)}};
    }
    text = stats.dump();
    return text.c_str();
}

// Runs exactly `count` game frames now; only in the page's test mode (otherwise the display runs them).
EMSCRIPTEN_KEEPALIVE int parcelRushStep(int count) {
    if (!engine::WebPage::isTestMode() || count < 0) return 0;
    engine::BrowserFrames::step(count);
    return count;
}

}  // extern "C"
