// The three displays of the auto-item count, on the real sheet: the run's panel (centred on the
// holder's left edge), the pause popup and the title screen (right-aligned, the icon left of the
// number).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UtilsImage.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessEngine.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"

namespace {

constexpr float kHolderWidth = 300.0f;
constexpr float kHolderHeight = 60.0f;

// x is the picture's centre in the holder's coordinates, where 0 is the left edge and 300 the
// right.
struct Picture {
    std::string frame;
    float x;
};

// Icon first, then the digits left to right; y, scale and opacity are checked for all.
void expectLayout(engine::Node* holder, const std::vector<Picture>& expected, float scale, int opacity) {
    const auto& children = holder->getChildren();
    // Stops before the loop could index past the children, and also catches pictures left over
    // from an earlier fill.
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        EXPECT_EQ(frameOf(children[i]), expected[i].frame);
        EXPECT_NEAR(children[i]->getPositionX(), expected[i].x, 1e-3f);
        EXPECT_FLOAT_EQ(children[i]->getPositionY(), kHolderHeight / 2);
        EXPECT_EQ(children[i]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(children[i]->getScale(), scale);
        EXPECT_EQ(children[i]->getOpacity(), opacity);
    }
}

// Adding a char appends the character itself, so '7' gives img_ui_stage_auton_7.png.
std::string digitFrame(char digit) {
    return std::string("img_ui_stage_auton_") + digit + ".png";
}

class AutoCountDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UtilsImage::loadImageByPlist("pc"));
        holder = engine::Sprite::create();
        holder->setContentSize(engine::Size(kHolderWidth, kHolderHeight));
        // Something from an earlier count, which a refill must remove.
        holder->addChild(engine::Sprite::create());
    }

    // Declared before holder because members are destroyed in reverse order: the sprite is
    // released while the engine still exists.
    support::HeadlessEngine engine{support::HeadlessEngine::Drawing::None};
    engine::RefPtr<engine::Sprite> holder;
};

struct Count {
    int value;
    std::string digits;
};
// Covers one, two and three digits, and zero, which must still show a digit.
const Count kCounts[] = {{0, "0"}, {7, "7"}, {42, "42"}, {123, "123"}};

// Icon and digits stand 29 apart, with the middle of the row at x 0. For 42 the icon is at -29 and
// the digits at 0 and 29; for 123 the icon is at -43.5 and the last digit at 43.5.
TEST_F(AutoCountDisplay, RunPanelCentresIconAndDigitsOnTheLeftEdge) {
    for (const Count& count : kCounts) {
        SCOPED_TRACE(count.value);
        UtilsImage::addAutoCntInGame(holder.get(), count.value);
        const float length = static_cast<float>(count.digits.size());
        std::vector<Picture> expected = {{"img_ui_stage_auto0.png", -14.5f * length}};
        for (std::size_t i = 0; i < count.digits.size(); ++i) {
            expected.push_back(
                {digitFrame(count.digits[i]), -14.5f * length + 29.0f * static_cast<float>(i + 1)});
        }
        expectLayout(holder.get(), expected, 1.0f, 255);
    }
}

TEST_F(AutoCountDisplay, PausePopupAndTitleAlignToTheRightEdge) {
    struct Display {
        const char* name;
        void (*fill)(engine::Node*, int);
        float step;
        float iconGap;
        float scale;
        int opacity;
    };
    // The title screen's step and gap are the popup's times its scale: 29 * 0.8 = 23.2 and 80 *
    // 0.8 = 64.
    const Display displays[] = {
        {"pause popup", &UtilsImage::addAutoCnt, 29.0f, 80.0f, 1.0f, 255},
        {"title screen", &UtilsImage::addAutoCntInMain, 23.2f, 64.0f, 0.8f, 120},
    };
    for (const Display& display : displays) {
        for (const Count& count : kCounts) {
            SCOPED_TRACE(std::string(display.name) + " " + std::to_string(count.value));
            // One holder serves both displays and all counts, so each fill must first clear what
            // the previous one left, even from the other display.
            display.fill(holder.get(), count.value);
            const float length = static_cast<float>(count.digits.size());
            std::vector<Picture> expected = {
                {"img_ui_ed_rw1.png", kHolderWidth - display.step * (length + 1) - display.iconGap}};
            for (std::size_t i = 0; i < count.digits.size(); ++i) {
                // The last digit gets 1, so its centre lies one step inside the right edge. In the
                // popup 42 puts the digits at 242 and 271, and the icon at 300 - 29 * 3 - 80 =
                // 133.
                const float fromRight = length - static_cast<float>(i);
                expected.push_back({digitFrame(count.digits[i]), kHolderWidth - display.step * fromRight});
            }
            expectLayout(holder.get(), expected, display.scale, display.opacity);
        }
    }
}

}  // namespace
