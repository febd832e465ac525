/*
 * Builds the panel in one pass: headings are labels on the layer, and every choice is a button of
 * one menu. The open buttons carry their own copy of the callback and of the name, share data or
 * stage number it needs, so a press depends on nothing left over from the build. The lists are
 * read once, at creation, so a stage saved later shows only in a newly created panel. Rows are
 * laid out from fixed heights, which the limits on listed stages keep from running into each
 * other.
 */
#include "editor/MyStagesList.h"

#include <utility>
#include <vector>

#include "data/MyStages.h"
#include "data/SharedStage.h"
#include "data/ShownText.h"
#include "editor/EditorButtons.h"
#include "editor/StageFiles.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/service/FileHandOver.h"
#include "engine/service/UserDefault.h"
#include "mechanics/TalkFonts.h"
#include "ui/MenuTouches.h"

namespace {

// Design px: the panel over the view, between the editor's bar and its palette.
constexpr engine::Color4B kPanelColour{20, 14, 10, 255};  // opaque: the editor's palette stays out of sight
constexpr engine::Vec2 kPanelCorner{30, 40};
constexpr engine::Size kPanelSize{900, 540};
constexpr float kLeft = 20;
constexpr float kFontSize = 15;
constexpr float kHeadingSize = 20;
constexpr float kSectionSize = 16;
constexpr engine::Size kStageButton{164, 42};
constexpr float kStageColumn = 172;
constexpr float kRowStep = 48;
constexpr int kStageColumns = 5;
constexpr engine::Size kGameStageButton{80, 42};
constexpr float kGameStageColumn = 86;
constexpr int kGameStageColumns = 10;
constexpr int kGameStages = 20;
constexpr engine::Size kFileButton{200, 42};
constexpr engine::Size kCloseButton{140, 42};
constexpr float kBottomRow = 16;
constexpr std::size_t kShownTitleLength = 11;  // characters on a shared stage's button

// Bottom left corner of a button, filling rows from left to right and downwards. Index 7 in five
// columns of 172 from top 424 is column 2 of row 1: x = 20 + 2 * 172 = 364, y = 424 - 48 = 376.
engine::Vec2 gridCorner(std::size_t index, float top, float column, int columns) {
    return {kLeft + static_cast<float>(index % columns) * column,
            top - static_cast<float>(index / columns) * kRowStep};
}

// Only the title is shortened. The clears are appended afterwards, so a long title can't cut them
// off.
std::string sharedButtonText(const myStages::Entry& entry) {
    std::string text = shortenedText(entry.title.empty() ? entry.id : entry.title, kShownTitleLength);
    if (entry.clears > 0) text += " " + tr("myStages.clears", {entry.clears});
    return text;
}

}  // namespace

MyStagesList* MyStagesList::create(Actions actions) {
    engine::RefPtr<MyStagesList> list = engine::adoptRef(new MyStagesList());
    if (!list->build(std::move(actions))) return nullptr;
    return list.handToPool();
}

bool MyStagesList::build(Actions actions) {
    if (!initWithColor(kPanelColour, kPanelSize.width, kPanelSize.height)) return false;
    setPosition(kPanelCorner);
    menu_ = engine::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_);
    addHeading(tr("editor.openHeading"), 502, kHeadingSize);

    addHeading(tr("myStages.own"), 470, kSectionSize);
    // The player's stages are looked up from the folder that holds the settings store.
    const std::vector<std::string> names =
        editor::StageFiles(engine::UserDefault::storeFile().parent_path()).names();
    if (names.empty()) addHeading(tr("myStages.none"), 424, kFontSize);
    // Fifteen names fill the rows at 424, 376 and 328, the last just above the next heading at
    // 290. Further names get no button.
    for (std::size_t i = 0; i < names.size() && i < kMaxPlayerStages; ++i) {
        // The name is copied into the action because the vector is gone once build returns.
        addButton(names[i], gridCorner(i, 424, kStageColumn, kStageColumns), kStageButton,
                  [open = actions.openPlayerStage, name = names[i]] { open(name); });
    }

    addHeading(tr("myStages.shared"), 290, kSectionSize);
    const std::vector<myStages::Entry> shared = myStages::load();
    if (shared.empty()) addHeading(tr("myStages.none"), 244, kFontSize);
    for (std::size_t i = 0; i < shared.size() && i < kMaxSharedStages; ++i) {
        addButton(sharedButtonText(shared[i]), gridCorner(i, 244, kStageColumn, kStageColumns), kStageButton,
                  [open = actions.openSharedStage, data = shared[i].shareData] { open(data); });
    }

    addHeading(tr("myStages.game"), 208, kSectionSize);
    // Stages count from 1 and grid places from 0: stage 11 has index 10, which starts the second
    // row at x 20, y 114.
    for (int stage = 1; stage <= kGameStages; ++stage) {
        addButton(tr("editor.gameStage", {stage}),
                  gridCorner(static_cast<std::size_t>(stage - 1), 162, kGameStageColumn, kGameStageColumns),
                  kGameStageButton, [open = actions.openGameStage, stage] { open(stage); });
    }

    if (engine::fileHandOver::isOffered()) {
        // These callbacks serve one button each and can be moved, while the open callbacks above
        // are copied for every button.
        addButton(tr("myStages.upload"), {kLeft, kBottomRow}, kFileButton, std::move(actions.upload));
        addButton(tr("myStages.download"), {kLeft + kFileButton.width + 8, kBottomRow}, kFileButton,
                  std::move(actions.download));
    }
    addButton(tr("editor.cancel"), {kPanelSize.width - kLeft - kCloseButton.width, kBottomRow}, kCloseButton,
              std::move(actions.close));
    // The back item is taken as the menu's last child, so the cancel button must stay the last one
    // added.
    menu_->setBackItem(dynamic_cast<engine::MenuItemSprite*>(menu_->getChildren().back()));
    putMenuOnTop(menu_);
    return true;
}

void MyStagesList::addHeading(const std::string& text, float y, float size) {
    engine::Label* heading =
        engine::Label::create(text, fontnameEB, size, engine::Size(kPanelSize.width - 2 * kLeft, 30),
                              engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    heading->setAnchorPoint(engine::Vec2(0, 0));
    heading->setPosition(kLeft, y);
    addChild(heading);
}

// Needs menu_ to exist already. The action must be set, since calling an empty std::function
// throws; the wrapper only drops the sender that the menu passes.
void MyStagesList::addButton(const std::string& text, engine::Vec2 corner, engine::Size size,
                             std::function<void()> action) {
    auto* item =
        engine::MenuItemSprite::create(editor::buttonFace(text, size, editor::kButtonFace, kFontSize),
                                       editor::buttonFace(text, size, editor::kButtonPressed, kFontSize),
                                       [action = std::move(action)](engine::Ref*) { action(); });
    item->setAnchorPoint(engine::Vec2(0, 0));
    item->setPosition(corner);
    menu_->addChild(item);
}
