#pragma once

namespace engine {
class Array;
}

// The sheet frames named by `format` (one %d) for the numbers from … to, in order, as a new
// autoreleased Array. A name the sprite-frame cache does not know is left out.
engine::Array* sheetFrames(const char* format, int from, int to);
