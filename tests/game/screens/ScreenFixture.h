#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/GameHarness.h"

namespace engine {
class MenuItemSprite;
class Node;
}  // namespace engine

// The real screens headless on the game harness's asset root (built sheets, images, fonts, sounds and
// the stage files a test writes), with a fresh store and the game's globals as in a fresh process.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    support::GameHarness& game() { return *game_; }
    void frames(int count = 1) { game_->stepFrames(count); }
    // The one layer of the running scene, if it is a T.
    template <class T>
    T* screen() const {
        engine::Scene* scene = game_->engine().director().getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<T*>(scene->getChildren()[0]);
    }
    // Steps until the running screen is a T (at most `maxFrames`); the screen or nullptr.
    template <class T>
    T* stepUntilScreen(int maxFrames = 10) {
        game_->stepUntil([this] { return screen<T>() != nullptr; }, maxFrames);
        return screen<T>();
    }
    // Starts the title screen as the game's first scene.
    void startTitle();
    // A tap on the centre of the node as drawn now.
    void tapOn(const engine::Node* node);
    // The message popup's buttons: 0 the first (confirm), 1 the second (cancel).
    static engine::MenuItemSprite* popupButton(engine::Node* popup, int index);

private:
    std::unique_ptr<support::GameHarness> game_;
};

// The centre of a node's content in design coordinates.
engine::Vec2 centreOf(const engine::Node* node);
