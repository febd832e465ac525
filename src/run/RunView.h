#pragma once

#include <array>

namespace engine {
class Layer;
class LayerColor;
class Menu;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

// The nodes of the run's scene that the run files reach again after the set-up. None is owned here:
// the scene graph keeps them.
struct RunView {
    engine::Layer* gameLayer = nullptr;
    engine::LayerColor* backLayer = nullptr;
    engine::SpriteBatchNode* backBatch = nullptr;
    std::array<engine::Sprite*, 4> backFar{};
    std::array<engine::Sprite*, 4> backNear{};
    std::array<engine::Sprite*, 5> grounds{};
    engine::Menu* menu = nullptr;
    engine::Sprite* jumpButton = nullptr;
    engine::Sprite* jumpButtonOn = nullptr;
    engine::Sprite* kickButton = nullptr;
    engine::Sprite* kickButtonOn = nullptr;
    engine::Sprite* slideButton = nullptr;
    engine::Sprite* slideButtonOn = nullptr;
    engine::Sprite* stageTitleSprite = nullptr;
    engine::Sprite* stageNumberSprite = nullptr;
    engine::Sprite* finishBlock = nullptr;
    engine::Sprite* finishBack = nullptr;
    engine::Sprite* finishFront = nullptr;
    engine::Sprite* pcTalkBox = nullptr;
    engine::Sprite* evilTalkBox = nullptr;
};
