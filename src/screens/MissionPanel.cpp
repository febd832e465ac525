/*
 * Shows a picture with one line of control text per row, both chosen by the input device used
 * last. Building creates the labels once; after that each change of device goes through show(),
 * which replaces the picture and refills the same labels. For touches in Korean the labels are
 * hidden, as the picture already carries the words.
 */
#include "screens/MissionPanel.h"

#include <algorithm>
#include <cmath>

#include "data/LanguagePictures.h"
#include "data/ShownText.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "mechanics/TalkFonts.h"
#include "ui/KeyHint.h"

namespace {

using Action = engine::KeyBindings::Action;

constexpr const char* kTouchPicture = "images/img_ui_pr1.png";  // Korean, the touches written in
constexpr const char* kPlainPicture = "images/img_ui_pr1_plain.png";
// The rows' centres, from the panel's top: the picture's icons and actions stand there.
constexpr std::array<float, MissionPanel::kRows> kRowTops{276.0f, 358.0f, 440.0f};
constexpr engine::Color3B kTextColour{0x3b, 0x23, 0x14};  // the panel's outline brown

constexpr std::array<Action, MissionPanel::kRows> kActions{Action::Jump, Action::Kick, Action::Slide};

bool hasTouchesInPicture(engine::InputSource source) {
    return source == engine::InputSource::Pointer && shownTexts::current() == Language::Korean;
}

}  // namespace

MissionPanel* MissionPanel::create() {
    engine::RefPtr<MissionPanel> panel = engine::adoptRef(new MissionPanel());
    if (!panel->build()) return nullptr;
    return panel.handToPool();
}

bool MissionPanel::build() {
    if (!init()) return false;
    setContentSize(kSize);
    for (int row = 0; row < kRows; ++row) {
        labels_[row] = engine::Label::create(" ", fontnameEB, kTextSize);
        labels_[row]->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // Row tops count downward while node positions count upward, so the first row lands at 560
        // - 276 = 284.
        labels_[row]->setPosition(kTextLeft, kSize.height - kRowTops[row]);
        labels_[row]->setColor(kTextColour);
        addChild(labels_[row], 1);
    }
    // The labels must all exist by now, because show() writes to each of them.
    show(engine::Director::getInstance()->getLastInputSource());
    scheduleUpdate();
    return true;
}

std::array<std::string, MissionPanel::kRows> MissionPanel::controls(engine::InputSource source) {
    switch (source) {
        case engine::InputSource::Pointer:
            return {tr("mission.touch.jump"), tr("mission.touch.kick"), tr("mission.touch.slide")};
        case engine::InputSource::Pad:
            return {tr("mission.pad.jump"), tr("mission.pad.kick"), tr("mission.pad.slide")};
        case engine::InputSource::Keys:
            // Keys leave the switch to be filled in below, since their texts depend on the current
            // bindings.
            break;
    }
    std::array<std::string, kRows> keys;
    for (int row = 0; row < kRows; ++row) keys[row] = tr("mission.key", KeyHint::keyName(kActions[row]));
    return keys;
}

// Scales by the room and rounds down: a width of 400 gives 30 * 340 / 400 = 25.5, so 25. A width
// of 680 would give 15 and is held at 16, so very long texts can still overrun the room.
float MissionPanel::fittedTextSize(float widthAtTextSize) {
    if (widthAtTextSize <= kTextRoom) return kTextSize;
    return std::max(kSmallestTextSize, std::floor(kTextSize * kTextRoom / widthAtTextSize));
}

void MissionPanel::show(engine::InputSource source) {
    shown_ = source;
    const bool touchesInPicture = hasTouchesInPicture(source);
    if (picture_) picture_->removeFromParent();
    pictureFile_ = touchesInPicture ? std::string(kTouchPicture) : localImage(kPlainPicture);
    picture_ = engine::Sprite::create(pictureFile_);
    picture_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    picture_->setPosition(0.0f, 0.0f);
    // The new picture is added after the labels, so its lower z order is what keeps it beneath
    // them.
    addChild(picture_, 0);
    const std::array<std::string, kRows> texts = controls(source);
    for (int row = 0; row < kRows; ++row) {
        labels_[row]->setVisible(!touchesInPicture);
        // Back to full size before measuring; otherwise the width would be that of the size fitted
        // to the previous text, and the scaling would be wrong.
        labels_[row]->setFontSize(kTextSize);
        labels_[row]->setString(texts[row]);
        labels_[row]->setFontSize(fittedTextSize(labels_[row]->getContentSize().width));
    }
    // Passes the panel's present opacity on to the new picture, which would otherwise ignore a
    // fade in progress.
    setOpacity(getOpacity());
}

std::array<std::string, MissionPanel::kRows> MissionPanel::texts() const {
    std::array<std::string, kRows> shown;
    for (int row = 0; row < kRows; ++row) {
        // Hidden labels still hold their strings, so visibility decides what counts as shown.
        if (labels_[row]->isVisible()) shown[row] = labels_[row]->getString();
    }
    return shown;
}

void MissionPanel::setOpacity(std::uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    if (picture_) picture_->setOpacity(opacity);
    for (engine::Label* label : labels_) label->setOpacity(opacity);
}

void MissionPanel::update(float /*dt*/) {
    const engine::InputSource source = engine::Director::getInstance()->getLastInputSource();
    if (source != shown_) show(source);
}
