// The three displays of the auto-item count: the run's panel, the pause popup and the title screen.
// Each is an icon and one digit sprite per decimal digit, placed in a holder at its half height.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data/UtilsImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kDigitFrame = "img_ui_stage_auton_%d.png";
constexpr const char* kRunIcon = "img_ui_stage_auto0.png";
constexpr const char* kRewardIcon = "img_ui_ed_rw1.png";

constexpr float kRunDigitStep = 29.0f;  // pixels from one digit to the next

// The right-aligned displays: the last digit one step left of the holder's right edge, the icon one
// step and a gap left of the first digit.
struct RightAlignedLayout {
    float digitStep;  // pixels
    float iconGap;    // pixels
    float scale;
    std::optional<std::uint8_t> opacity;  // none: left as it is
};
constexpr RightAlignedLayout kPauseLayout{29.0f, 80.0f, 1.0f, std::nullopt};
constexpr RightAlignedLayout kTitleLayout{23.2f, 64.0f, 0.8f, 120};

// The count in decimal without leading zeros. The count is never negative in play; a negative one
// shows as 0 rather than as a sign the digit frames do not have.
std::string decimalDigits(int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", std::max(count, 0));
    return text;
}

engine::Sprite* addPicture(engine::Node* holder, const char* frameName, float x, float y) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameName);
    picture->setPosition(x, y);
    holder->addChild(picture);
    return picture;
}

engine::Sprite* addDigit(engine::Node* holder, char digit, float x, float y) {
    char frameName[40];
    std::snprintf(frameName, sizeof frameName, kDigitFrame, digit - '0');
    return addPicture(holder, frameName, x, y);
}

void fillRightAligned(engine::Node* holder, int count, const RightAlignedLayout& layout) {
    holder->removeAllChildrenWithCleanup(true);
    const std::string digits = decimalDigits(count);
    const float length = static_cast<float>(digits.size());
    const float width = holder->getContentSize().width;
    const float y = holder->getContentSize().height / 2;
    std::vector<engine::Sprite*> pictures;
    const float step = layout.digitStep;
    pictures.push_back(addPicture(holder, kRewardIcon, width - step * (length + 1) - layout.iconGap, y));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const float fromRight = length - static_cast<float>(i);
        pictures.push_back(addDigit(holder, digits[i], width - step * fromRight, y));
    }
    for (engine::Sprite* picture : pictures) {
        picture->setScale(layout.scale);
        if (layout.opacity) picture->setOpacity(*layout.opacity);
    }
}

}  // namespace

// The group is centred on the holder's left edge, which stands at the middle of the screen.
void UtilsImage::addAutoCntInGame(engine::Node* holder, int count) {
    holder->removeAllChildrenWithCleanup(true);
    const std::string digits = decimalDigits(count);
    const float left = -kRunDigitStep / 2 * static_cast<float>(digits.size());
    const float y = holder->getContentSize().height / 2;
    addPicture(holder, kRunIcon, left, y);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        addDigit(holder, digits[i], left + kRunDigitStep * static_cast<float>(i + 1), y);
    }
}

void UtilsImage::addAutoCnt(engine::Node* holder, int count) {
    fillRightAligned(holder, count, kPauseLayout);
}

void UtilsImage::addAutoCntInMain(engine::Node* holder, int count) {
    fillRightAligned(holder, count, kTitleLayout);
}
