/*
 * Drives a menu of two picture buttons with touches and menu commands and checks which button
 * fires, which one has the focus and what is drawn. The fixture enters a small node tree by hand
 * and registers a second touch handler behind the menu, so a touch that the menu declines shows up
 * as a count there. Button call-backs record a name and a sender, which the tests compare after a
 * touch has run through its phases. The touch dispatcher and the texture cache are shared by the
 * whole process, so every test must leave them empty for the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SceneTestAssets.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "support/CaseName.h"

namespace {

using engine::Menu;
using engine::MenuItemSprite;
using engine::Node;
using engine::Sprite;
using engine::TouchDispatcher;
using engine::TouchPhase;
using engine::Vec2;

// Sees the touches that the menu lets through.
struct LowerHandler : engine::TouchHandler {
    bool onTouchBegan(const engine::Touch&) override {
        ++began;
        return true;
    }
    // Stays 0 when the menu claims the touch, because a claimed touch is swallowed before it gets
    // here.
    int began = 0;
};

// A running tree: a layer holding a menu with two 100 × 50 buttons, "left" centred at (200, 100)
// and "right" at (400, 100).
class MenuTest : public ::testing::Test {
public:
    // The pictures must be on disk before makeItem loads them, and the menu must exist before it
    // takes the items. Entering the root comes after the tree is built and is what puts the menu
    // in touch with the dispatcher.
    void SetUp() override {
        assets.writePng("images/bt_0.png", 100, 50, engine::Color4B{200, 0, 0, 255});
        assets.writePng("images/bt_1.png", 100, 50, engine::Color4B{0, 200, 0, 255});
        assets.writePng("images/bt_2.png", 100, 50, engine::Color4B{90, 90, 90, 255});
        root = Node::create();
        layer = Node::create();
        menu = Menu::create();
        left = makeItem("left", Vec2(200, 100));
        right = makeItem("right", Vec2(400, 100));
        root->addChild(layer);
        layer->addChild(menu);
        root->onEnter();
        TouchDispatcher::getInstance()->addTargetedDelegate(&lower, 0, true);
    }
    // The dispatcher outlives the fixture and was given the address of a member, so the handlers
    // must be removed before the fixture is destroyed. Clearing the cache keeps this test's
    // pictures from being served to a later one.
    void TearDown() override {
        root->onExit();
        TouchDispatcher::getInstance()->removeAllDelegates();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    // The name is captured by value because the call-back runs long after this function has
    // returned. Items join the menu in the order of the calls, so "left" comes before "right";
    // that order decides which button wins where two overlap.
    MenuItemSprite* makeItem(const std::string& name, Vec2 at) {
        MenuItemSprite* item =
            MenuItemSprite::create(Sprite::create("images/bt_0.png"), Sprite::create("images/bt_1.png"),
                                   Sprite::create("images/bt_2.png"), [this, name](engine::Ref* sender) {
                                       fired.push_back(name);
                                       senders.push_back(sender);
                                   });
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }
    void touch(TouchPhase phase, Vec2 at) {
        engine::Touch t;
        // The same id in every call makes separate Began, Moved and Ended calls parts of one
        // touch.
        t.id = 1;
        t.location = at;
        TouchDispatcher::getInstance()->dispatch(phase, t);
    }

    scenetest::TempAssets assets;
    engine::RefPtr<Node> root;
    Node* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* left = nullptr;
    MenuItemSprite* right = nullptr;
    LowerHandler lower;
    std::vector<std::string> fired;
    std::vector<engine::Ref*> senders;
};

struct MenuCase {
    const char* what;
    // Changes the fixture before the touch begins; left empty when the case needs the tree as it
    // was set up.
    std::function<void(MenuTest&)> prepare;
    Vec2 begin;
    Vec2 end;
    bool claimed;       // the menu took the touch (hidden from the lower handler)
    const char* fires;  // the item whose call-back runs, or nullptr
};

void PrintTo(const MenuCase& c, std::ostream* out) {
    *out << c.what;
}

class MenuHitTest : public MenuTest, public ::testing::WithParamInterface<MenuCase> {};

// Claiming is decided where the touch begins and firing where it ends, so a case can claim the
// touch and still fire nothing.
TEST_P(MenuHitTest, ClaimsOnlyTouchesOnAShownEnabledItemAndFiresWhenTheTouchEndsOnIt) {
    const MenuCase& c = GetParam();
    if (c.prepare) c.prepare(*this);
    touch(TouchPhase::Began, c.begin);
    touch(TouchPhase::Moved, c.end);
    touch(TouchPhase::Ended, c.end);
    EXPECT_EQ(lower.began, c.claimed ? 0 : 1) << c.what;
    if (c.fires) {
        // Stops the test here if the count is wrong, since the next lines read the first element
        // of both vectors.
        ASSERT_EQ(fired.size(), 1u) << c.what;
        EXPECT_EQ(fired[0], c.fires) << c.what;
        EXPECT_EQ(senders[0], std::string(c.fires) == "left" ? left : right) << "the item is the sender";
    } else {
        EXPECT_TRUE(fired.empty()) << c.what;
    }
    // Whatever the outcome, no button may be left looking pressed once the touch is over.
    EXPECT_FALSE(left->isSelected());
    EXPECT_FALSE(right->isSelected());
}

const Vec2 kOnLeft(200, 100);
// The left button covers x from 150 to 250 and y from 75 to 125, so this point lies one unit
// inside its lower left corner.
const Vec2 kOnLeftEdge(151, 76);
const Vec2 kOnRight(400, 100);
const Vec2 kOffItems(300, 100);

// The last case puts "right" exactly over "left" at (200, 100). Both contain the touch, and the
// button added later takes it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuHitTest,
    ::testing::Values(MenuCase{"enabled item", nullptr, kOnLeft, kOnLeft, true, "left"},
                      MenuCase{"near a corner of the item", nullptr, kOnLeftEdge, kOnLeftEdge, true, "left"},
                      MenuCase{"between the items", nullptr, kOffItems, kOffItems, false, nullptr},
                      MenuCase{"disabled item", [](MenuTest& t) { t.left->setEnabled(false); }, kOnLeft,
                               kOnLeft, false, nullptr},
                      MenuCase{"hidden item", [](MenuTest& t) { t.left->setVisible(false); }, kOnLeft,
                               kOnLeft, false, nullptr},
                      MenuCase{"hidden parent", [](MenuTest& t) { t.layer->setVisible(false); }, kOnLeft,
                               kOnLeft, false, nullptr},
                      MenuCase{"disabled menu", [](MenuTest& t) { t.menu->setEnabled(false); }, kOnLeft,
                               kOnLeft, false, nullptr},
                      MenuCase{"ends off the item", nullptr, kOnLeft, kOffItems, true, nullptr},
                      MenuCase{"ends on another item", nullptr, kOnLeft, kOnRight, true, nullptr},
                      MenuCase{"moved item under the touch",
                               [](MenuTest& t) { t.right->setPosition(kOnLeft); }, kOnLeft, kOnLeft, true,
                               "right"}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return support::caseName(info.param.what); });

TEST_F(MenuTest, TheItemShowsPressedOnlyWhileTheTouchIsOnIt) {
    Sprite* normal = left->getNormalImage();
    Sprite* pressed = left->getSelectedImage();
    touch(TouchPhase::Began, kOnLeft);
    EXPECT_TRUE(left->isSelected());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // Leaving the button lifts it without ending the touch: the menu keeps following, and the
    // return below presses the same button again.
    touch(TouchPhase::Moved, kOffItems);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(normal->isVisible());
    touch(TouchPhase::Moved, kOnLeft);
    EXPECT_TRUE(left->isSelected());
    touch(TouchPhase::Ended, kOnLeft);
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(fired, std::vector<std::string>{"left"});

    // The disabled picture replaces the normal one, so a button shows one of its three pictures at
    // a time.
    left->setEnabled(false);
    EXPECT_TRUE(left->getDisabledImage()->isVisible());
    EXPECT_FALSE(normal->isVisible());
}

// The touch is cancelled while still on the button, where an Ended phase would have fired it.
TEST_F(MenuTest, ACancelledTouchFiresNothing) {
    touch(TouchPhase::Began, kOnLeft);
    touch(TouchPhase::Cancelled, kOnLeft);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(left->isSelected());
}

TEST_F(MenuTest, ACallBackMayRemoveItsItemAndItsMenu) {
    // Removes the menu from inside the menu's own touch handling, so both it and the item must
    // survive until the call-back has returned.
    left->setCallback([this](engine::Ref*) { menu->removeFromParentAndCleanup(true); });
    touch(TouchPhase::Began, kOnLeft);
    touch(TouchPhase::Ended, kOnLeft);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // The menu left the running tree, so it takes no further touches.
    touch(TouchPhase::Began, kOnLeft);
    // The first touch was claimed by the menu, so this single count comes from the second one.
    EXPECT_EQ(lower.began, 1);
}

TEST_F(MenuTest, AMenuOutsideTheRunningTreeTakesNoTouch) {
    root->onExit();
    touch(TouchPhase::Began, kOnLeft);
    touch(TouchPhase::Ended, kOnLeft);
    EXPECT_TRUE(fired.empty());
    // Enters again so that the exit in TearDown has a matching entry.
    root->onEnter();
}

// --- keys -----------------------------------------------------------------------------------------

using engine::MenuCommand;

TEST_F(MenuTest, ArrowsMoveTheFocusAndPressFiresTheFocusedButton) {
    ASSERT_TRUE(menu->takesMenuKeys());
    EXPECT_EQ(menu->getFocusedItem(), left) << "the first shown, enabled button";
    // The command counts as handled even when the focus has nowhere to go.
    EXPECT_TRUE(menu->onMenuCommand(MenuCommand::Left));
    EXPECT_EQ(menu->getFocusedItem(), left) << "nothing lies to its left";
    menu->onMenuCommand(MenuCommand::Right);
    EXPECT_EQ(menu->getFocusedItem(), right);
    EXPECT_TRUE(menu->onMenuCommand(MenuCommand::Press));
    EXPECT_EQ(fired, (std::vector<std::string>{"right"}));
    EXPECT_EQ(senders.back(), right);
}

// The focus starts on an enabled button, but an arrow may carry it to a disabled one. Only the
// press is refused there.
TEST_F(MenuTest, ADisabledButtonCanHaveTheFocusButRefusesThePress) {
    right->setEnabled(false);
    EXPECT_EQ(menu->getFocusedItem(), left);
    menu->onMenuCommand(MenuCommand::Right);
    EXPECT_EQ(menu->getFocusedItem(), right);
    menu->onMenuCommand(MenuCommand::Press);
    EXPECT_TRUE(fired.empty());
}

// Without a back button the command returns false, which tells the caller that the menu did not
// use it.
TEST_F(MenuTest, BackPressesTheBackButtonAndIsRefusedWithoutOne) {
    EXPECT_FALSE(menu->onMenuCommand(MenuCommand::Back));
    menu->setBackItem(right);
    EXPECT_TRUE(menu->onMenuCommand(MenuCommand::Back));
    EXPECT_EQ(fired, (std::vector<std::string>{"right"}));
    EXPECT_EQ(menu->getFocusedItem(), left) << "back moves no focus";
}

TEST_F(MenuTest, AHiddenButtonLosesTheFocus) {
    menu->setFocusedItem(right);
    right->setVisible(false);
    // No command is sent in between: asking for the focused item is enough to get a button that is
    // shown.
    EXPECT_EQ(menu->getFocusedItem(), left);
}

// The cases share one fixture, so each change is undone before the next. Checking again after the
// undo also proves that it was the change that took the keys away.
TEST_F(MenuTest, OnlyAShownEnabledAttachedMenuTakesKeys) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"disabled", [this] { menu->setEnabled(false); }, [this] { menu->setEnabled(true); }},
        {"hidden parent", [this] { layer->setVisible(false); }, [this] { layer->setVisible(true); }},
        {"touches only", [this] { menu->setTakesKeys(false); }, [this] { menu->setTakesKeys(true); }},
        {"detached", [this] { TouchDispatcher::getInstance()->removeDelegate(menu); },
         [this] {
             // Registers the menu again at the menus' own priority, as a swallowing handler.
             TouchDispatcher::getInstance()->addTargetedDelegate(menu, TouchDispatcher::kMenuPriority, true);
         }},
        {"no button shown",
         [this] {
             left->setVisible(false);
             right->setVisible(false);
         },
         [this] {
             left->setVisible(true);
             right->setVisible(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_FALSE(menu->takesMenuKeys());
        EXPECT_NE(engine::menuWithKeyFocus(), menu);
        c.undo();
        EXPECT_TRUE(menu->takesMenuKeys());
        EXPECT_EQ(engine::menuWithKeyFocus(), menu);
    }
}

// The untextured draw calls of the tree: the focus ring's.
std::vector<scenetest::RecordingRenderer::Call> untexturedCalls(Node& root) {
    scenetest::RecordingRenderer renderer;
    root.visit(renderer, engine::AffineTransform::identity());
    std::vector<scenetest::RecordingRenderer::Call> rings;
    for (const auto& call : renderer.calls) {
        if (!call.texture) rings.push_back(call);
    }
    return rings;
}

TEST_F(MenuTest, TheFocusRingShowsAfterAKeyAroundTheFocusedButtonAndHidesWithTheMouse) {
    engine::Director* director = engine::Director::getInstance();
    EXPECT_TRUE(untexturedCalls(*root).empty()) << "no ring before any key";

    // The key is set for the frame after the current one, which is the frame that stepFrame then
    // runs.
    director->injectKey(director->getFrameCount() + 1,
                        engine::PlatformEvent::key(true, 1, MenuCommand::Right, std::nullopt));
    director->stepFrame();
    ASSERT_EQ(menu->getFocusedItem(), right);
    const auto rings = untexturedCalls(*root);
    ASSERT_EQ(rings.size(), 1u);
    const engine::Rect ring = scenetest::boundsOf(rings[0]);
    // These are opposite corners of the right button, which is 100 × 50 around (400, 100). The
    // point checked next, (250, 100), is on the right edge of the left button.
    EXPECT_TRUE(ring.containsPoint(Vec2(350, 75)) && ring.containsPoint(Vec2(450, 125)))
        << "around the button";
    EXPECT_FALSE(ring.containsPoint(Vec2(250, 100))) << "not around the other one";

    engine::PlatformEvent mouse;
    mouse.kind = engine::PlatformEvent::Kind::PointerMoved;
    // Takes effect without another frame: the tree is drawn again straight away.
    director->handlePlatformEvent(mouse);
    EXPECT_TRUE(untexturedCalls(*root).empty()) << "the mouse hides the ring";
}

}  // namespace
