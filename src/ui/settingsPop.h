#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyBindings.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class MenuItemSprite;
class Node;
}  // namespace engine
class SettingsMenu;
class SettingsSlider;
struct Settings;

// The settings screen, over the options popup of the title or the pause popup of a run. Its first
// page: the music and effects volumes, the music and sound switches, the language, the ghost, and
// where the view lets the game change them (a desktop window) full screen and scaling; its second
// page binds each action's key ("press a key", a conflict shown, back to the defaults) and shows the
// pad's buttons. Every change takes effect and is saved at once; a change of language shows the
// screen's texts in it at once. Back on the first page removes the popup and then calls `closed`;
// on the second page it goes back to the first.
class settingsPop : public engine::LayerColor {
public:
    enum class Page { General, Keys };
    using Action = engine::KeyBindings::Action;

    static constexpr float kLabelWidth = 330.0f;  // a row's name, design pixels
    static constexpr float kLabelTextSize = 24.0f;
    static constexpr engine::Size kButton{300.0f, 42.0f};     // a row's switch or choice
    static constexpr engine::Size kKeyButton{300.0f, 32.0f};  // an action's keys
    static constexpr engine::Size kPageButton{260.0f, 50.0f};
    static constexpr float kPadLabelWidth = 154.0f;
    static constexpr float kLineWidth = 620.0f;  // the pad's buttons
    static constexpr float kConflictWidth = 774.0f;
    static constexpr float kLineTextSize = 20.0f;

    // The line that names a conflict: the key, the two actions, and what is wrong.
    static std::string conflictText(Action action, const engine::KeyBindings::Conflict& conflict);
    // The name of an action as the keys page shows it (the catalogue's key).
    static const char* actionText(Action action);

    // `music`: what the music switch starts when it turns music on (nothing in a run, whose music
    // follows its own attempts).
    static settingsPop* create(std::string music, std::function<void()> closed);
    bool loadIni(std::string music, std::function<void()> closed);

    Page page() const { return page_; }
    void showPage(Page page);

    void clickMusic(engine::Ref* sender);
    void clickSound(engine::Ref* sender);
    void clickLanguage(engine::Ref* sender);
    void clickGhost(engine::Ref* sender);
    void clickFullscreen(engine::Ref* sender);
    void clickScaling(engine::Ref* sender);
    void clickKeys(engine::Ref* sender);
    void clickResetKeys(engine::Ref* sender);
    void clickBack(engine::Ref* sender);
    // The action's key button: waits for the next key pressed, which becomes the action's key.
    void clickBind(Action action);

    SettingsMenu* settingMenu = nullptr;
    SettingsSlider* musicSlider = nullptr;
    SettingsSlider* effectsSlider = nullptr;
    engine::MenuItemSprite* musicButton = nullptr;
    engine::MenuItemSprite* soundButton = nullptr;
    engine::MenuItemSprite* languageButton = nullptr;
    engine::MenuItemSprite* ghostButton = nullptr;
    engine::MenuItemSprite* fullscreenButton = nullptr;  // nullptr where the view cannot
    engine::MenuItemSprite* scalingButton = nullptr;     // nullptr where the view cannot
    engine::MenuItemSprite* keysButton = nullptr;
    engine::MenuItemSprite* backButton = nullptr;
    engine::MenuItemSprite* resetButton = nullptr;
    engine::MenuItemSprite* keysBackButton = nullptr;
    std::vector<engine::MenuItemSprite*> bindButtons;  // one per action, in the actions' order
    engine::Label* conflictLine = nullptr;

private:
    settingsPop() = default;
    struct Text {
        engine::Label* label;
        const char* key;
    };
    void buildPanel();
    void buildGeneralPage();
    void buildKeysPage();
    engine::Label* addLabel(const char* key, engine::Vec2 corner, float width, float size, Page page);
    engine::MenuItemSprite* addButton(engine::Vec2 centre, engine::Size size, Page page,
                                      std::function<void()> pressed);
    SettingsSlider* addSlider(int value, float rowY, std::function<void(int, bool)> changed);
    float nextRowY();
    void change(const Settings& settings);
    void onMusicVolume(int value, bool isFinal);
    void onEffectsVolume(int value, bool isFinal);
    void takeKey(Action action, std::optional<int> keyCode);
    // Every text as the settings and the language stand now.
    void refresh();
    void refreshKeys();

    Page page_ = Page::General;
    std::string music_;
    std::function<void()> closed_;
    std::optional<Action> binding_;  // the action waiting for its key
    float rowY_ = 0.0f;
    std::vector<Text> texts_;
    std::vector<engine::Node*> generalNodes_;
    std::vector<engine::Node*> keysNodes_;
    engine::Label* title_ = nullptr;
};
