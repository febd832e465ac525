#pragma once

namespace engine {
class Sprite;
}

// A sheet frame's sprite added to `parent` on the centre of its content, at `z`: the child pieces of
// the obstacles' pictures (a flame in its fire, a gear's cog), in the run and in the stage editor.
engine::Sprite* addCentredChild(engine::Sprite* parent, const char* frameName, int z = 0);
