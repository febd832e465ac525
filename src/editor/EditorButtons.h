#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class DrawNode;
class Sprite;
}  // namespace engine

// The editor's buttons and panels: flat faces with a dark outline, the title's sky-blue.
namespace editor {

inline constexpr engine::Color4F kButtonFace{0.18f, 0.55f, 0.92f, 1.0f};
inline constexpr engine::Color4F kButtonPressed{0.10f, 0.36f, 0.68f, 1.0f};
inline constexpr engine::Color4F kButtonOff{0.55f, 0.58f, 0.62f, 1.0f};

// A filled rectangle from (0, 0) to (w, h) with the outline.
engine::DrawNode* outlinedBox(float w, float h, engine::Color4F fill, float border = 2.0f);
// A button's face: the box with `text` in white in its middle.
engine::Sprite* buttonFace(const std::string& text, engine::Size size, engine::Color4F colour,
                           float fontSize);

}  // namespace editor
