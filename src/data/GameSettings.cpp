/*
 * Holds the process's one copy of the settings and passes changes on to the audio, the language
 * and the view. keep() sets the starting values and the file; change() then applies only what
 * differs and saves. Without a file, changes last only as long as the process.
 */
#include "data/GameSettings.h"

#include "data/ShownText.h"
#include "engine/platform/GLView.h"
#include "engine/service/AudioEngine.h"

namespace gameSettings {

namespace {

struct Kept {
    Settings settings;
    std::optional<std::filesystem::path> file;
    void (*saveListener)() = nullptr;
};

Kept& kept() {
    static Kept* state = new Kept();  // lives for the process
    return *state;
}

float fraction(int volume) {
    return static_cast<float>(volume) / Settings::kFullVolume;
}

void applyVolumes(const Settings& settings) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(fraction(settings.musicVolume));
    audio->setEffectsVolume(fraction(settings.effectsVolume));
}

void applyChanges(const Settings& before, const Settings& after) {
    if (before.musicVolume != after.musicVolume || before.effectsVolume != after.effectsVolume)
        applyVolumes(after);
    if (after.language && after.language != before.language) shownTexts::use(*after.language);
    engine::GLView* view = engine::GLView::getInstance();
    // Without a view, the volume and language changes above still take effect.
    if (!view) return;
    if (after.keys.keys != before.keys.keys) view->setKeyBindings(after.keys);
    // Key bindings come before this test, so they also change where the window cannot.
    if (!view->canChangeWindow()) return;
    if (after.fullscreen != before.fullscreen) view->setFullscreen(after.fullscreen);
    if (after.scaling != before.scaling) view->setScaleMode(after.scaling);
}

}  // namespace

void keep(const std::optional<std::filesystem::path>& file, const Settings& settings) {
    kept().settings = settings;
    kept().file = file;
    applyVolumes(settings);
}

const Settings& current() {
    return kept().settings;
}

bool change(const Settings& settings) {
    Settings before = kept().settings;
    // Compares with the window's real state: if it is fullscreen while the stored value says
    // false, a change to false still switches it back.
    before.fullscreen = isFullscreen();
    // Stored before saving, so when the save fails and false is returned, the new settings still
    // apply for this session.
    kept().settings = settings;
    applyChanges(before, settings);
    if (!kept().file) return true;
    if (!saveSettings(*kept().file, settings)) return false;
    if (kept().saveListener) kept().saveListener();
    return true;
}

void setSaveListener(void (*listener)()) {
    kept().saveListener = listener;
}

bool canChangeWindow() {
    const engine::GLView* view = engine::GLView::getInstance();
    return view && view->canChangeWindow();
}

bool isFullscreen() {
    return canChangeWindow() ? engine::GLView::getInstance()->isFullscreen() : kept().settings.fullscreen;
}

void forget() {
    // Drops the file and the listener too, so later changes are not saved until keep() names a
    // file again.
    kept() = Kept{};
}

}  // namespace gameSettings
