#pragma once

#include <functional>

namespace engine {
class Layer;
class Menu;
}  // namespace engine

// The question "게임을 종료할까요?" that the back key asks on the title screen and on stage select.
// Each press adds one more message popup over whatever is shown (tag 1000, z 100), and the screen's
// own menu stops answering until a cancel; the first button ends the game, the second cancels.
namespace exitQuestion {

// Detaches `screenMenu` and opens one question on `screen`.
void open(engine::Layer* screen, engine::Menu* screenMenu, std::function<void()> onExit,
          std::function<void()> onCancel);
// Reattaches `screenMenu` and removes the first question of `screen` (the first child tagged 1000).
void close(engine::Layer* screen, engine::Menu* screenMenu);

}  // namespace exitQuestion
