// The message popup: its panels and text box for a given size, the button places, and a user's
// buttons opened on a screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "tests/game/screens/popups/PopupScreen.h"
#include "ui/basePopLay.h"

namespace {

// The node's rectangle on the screen (no rotation anywhere in the popup).
engine::Rect onScreen(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

void expectRect(const engine::Rect& rect, float x, float y, float w, float h) {
    EXPECT_NEAR(rect.origin.x, x, 1e-3);
    EXPECT_NEAR(rect.origin.y, y, 1e-3);
    EXPECT_NEAR(rect.size.width, w, 1e-3);
    EXPECT_NEAR(rect.size.height, h, 1e-3);
}

const engine::Label* labelOf(const basePopLay& popup) {
    const engine::Node* outer = popup.getChildren().front();
    const engine::Node* inner = outer->getChildren().front();
    return dynamic_cast<const engine::Label*>(inner->getChildren().front());
}

}  // namespace

// The exit question's 400 × 250: the panel spans x 280 … 680 and y 195 … 445; the text box starts at
// the inner panel's corner and ends 10 short of its right and top edges, above the buttons' row.
TEST(MessagePopup, PanelTextAndButtonPlacesOfTheExitQuestion) {
    PopupScreen screen;
    basePopLay* popup = basePopLay::create("게임을 종료할까요?", 400, 250);
    ASSERT_NE(popup, nullptr);
    screen.screen().addChild(popup, basePopLay::kZOrder, basePopLay::kTag);
    screen.frames();

    EXPECT_EQ(popup->getOpacity(), 150);
    EXPECT_EQ(popup->getContentSize(), engine::Size(960, 640));
    const engine::Node* outer = popup->getChildren().front();
    expectRect(onScreen(outer), 280, 195, 400, 250);
    const float buttonHeight = popup->btn1Normal->getContentSize().height;
    ASSERT_GT(buttonHeight, 0.0f);
    const float innerHeight = 250 - 10 - 20 - buttonHeight - 20;
    const engine::Node* inner = outer->getChildren().front();
    expectRect(onScreen(inner), 290, 435 - innerHeight, 380, innerHeight);
    const engine::Label* label = labelOf(*popup);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "게임을 종료할까요?");
    EXPECT_EQ(label->getFontName(), "fonts/NanumGothic.ttf");
    EXPECT_EQ(label->getFontSize(), 28);
    EXPECT_EQ(label->getColor(), (engine::Color3B{0, 0, 0}));
    expectRect(onScreen(label), 290, 435 - innerHeight, 370, innerHeight - 10);
    EXPECT_NE(label->getTexture(), nullptr);  // the Korean font draws the text

    EXPECT_EQ(popup->btn1Pos, engine::Vec2(380, 215));
    EXPECT_EQ(popup->btn2Pos, engine::Vec2(580, 215));
    EXPECT_EQ(popup->btn3Pos, engine::Vec2(480, 215));
    // Not in the tree until a user takes them.
    for (const auto* button : {&popup->btn1Normal, &popup->btn2Pressed, &popup->btn3Normal}) {
        EXPECT_EQ((*button)->getParent(), nullptr);
    }
}

// The panel never grows with its text, and the centred button stands at x 480 whatever the width.
TEST(MessagePopup, SizeIsThePanelsWhateverTheText) {
    PopupScreen screen;
    const std::string longText(40, 'x');
    for (float width : {200.0f, 400.0f, 731.5f}) {
        SCOPED_TRACE(width);
        std::string text;
        for (int i = 0; i < 30; ++i) text += "아주 긴 안내 문장입니다 ";
        basePopLay* popup = basePopLay::create(text, width, 250);
        ASSERT_NE(popup, nullptr);
        screen.screen().addChild(popup);
        expectRect(onScreen(popup->getChildren().front()), 480 - width / 2, 195, width, 250);
        const engine::Label* label = labelOf(*popup);
        EXPECT_EQ(label->getDimensions().width, width - 30);
        EXPECT_EQ(popup->btn3Pos.x, 480.0f);
        EXPECT_FLOAT_EQ(popup->btn1Pos.x, 480 - width / 4);
        EXPECT_FLOAT_EQ(popup->btn2Pos.x, 480 + width / 4);
        popup->removeFromParentAndCleanup(true);
    }
}

// The popup springs open about the screen centre: the dim grows from the middle outward, it never
// covers only the lower-left part of the screen.
TEST(MessagePopup, SpringsOpenFromTheScreenCentre) {
    PopupScreen screen;
    basePopLay* popup = basePopLay::create("게임을 종료할까요?", 400, 250);
    popup->openOn(&screen.screen(), {});
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const float scale = popup->getScale();
        const engine::Vec2 centre = popup->convertToWorldSpace({480, 320});
        EXPECT_NEAR(centre.x, 480.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 320.0f, 1e-3f);
        const engine::Vec2 corner = popup->convertToWorldSpace({0, 0});
        EXPECT_NEAR(corner.x, 480.0f * (1 - scale), 1e-3f);
        EXPECT_NEAR(corner.y, 320.0f * (1 - scale), 1e-3f);
        screen.frames();
    }
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    const engine::Vec2 corner = popup->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
}

// A user's buttons: made from the prepared images at their places, opened on the screen at z 100
// with tag 1000, springing from scale 0.2 to 1 in 0.05 s; each calls its own handler.
TEST(MessagePopup, OpensOnTheScreenWithTheUsersButtons) {
    PopupScreen screen;
    std::vector<std::string> pressed;
    basePopLay* popup = basePopLay::create("게임을 종료할까요?", 400, 250);
    engine::MenuItemSprite* confirm =
        basePopLay::makeItem(popup->btn1Normal.get(), popup->btn1Pressed.get(), popup->btn1Pos,
                             [&](engine::Ref*) { pressed.push_back("exit"); });
    engine::MenuItemSprite* cancel =
        basePopLay::makeItem(popup->btn2Normal.get(), popup->btn2Pressed.get(), popup->btn2Pos,
                             [&](engine::Ref*) { pressed.push_back("cancel"); });
    popup->openOn(&screen.screen(), {confirm, cancel});

    EXPECT_EQ(screen.screen().getChildByTag(1000), popup);
    EXPECT_EQ(popup->getZOrder(), 100);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.2f);
    screen.frames(3);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    EXPECT_EQ(confirm->getNormalImage(), popup->btn1Normal.get());
    EXPECT_EQ(cancel->getSelectedImage(), popup->btn2Pressed.get());
    expectRect(onScreen(confirm), 380 - confirm->getContentSize().width / 2, 215,
               confirm->getContentSize().width, confirm->getContentSize().height);

    screen.tapCentreOf(cancel);
    screen.tapCentreOf(confirm);
    screen.tap({480, 600});  // outside the buttons: nothing
    EXPECT_EQ(pressed, (std::vector<std::string>{"cancel", "exit"}));
}
