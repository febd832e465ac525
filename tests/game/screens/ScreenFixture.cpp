/*
 * Gives each screen test a fresh harness between two resets of the game's globals, and turns nodes
 * into taps at the centre of their content. SetUp has to run before startTitle and tapOn, which go
 * through the harness it creates.
 */
#include "tests/game/screens/ScreenFixture.h"

#include "data/GameGlobals.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "screens/jumpScene.h"

namespace {

void resetGlobals() {
    resetGameGlobals();
    s_rand_low = kRandLowStart;
    s_rand_high = kRandHighStart;
}

}  // namespace

void ScreenFixture::SetUp() {
    resetGlobals();
    game_ = std::make_unique<support::GameHarness>();
}

void ScreenFixture::TearDown() {
    // The harness goes first, so the reset after it also wipes whatever its destruction leaves in
    // the globals.
    game_.reset();
    resetGlobals();
}

void ScreenFixture::startTitle() {
    game_->engine().runScene(jumpScene::scene());
}

void ScreenFixture::tapOn(const engine::Node* node) {
    game_->tap(centreOf(node));
}

engine::MenuItemSprite* ScreenFixture::popupButton(engine::Node* popup, int index) {
    for (engine::Node* child : popup->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            // The cast is unchecked, so the popup's first menu must hold sprite items.
            return static_cast<engine::MenuItemSprite*>(
                menu->getChildren().at(static_cast<std::size_t>(index)));
        }
    }
    return nullptr;
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
