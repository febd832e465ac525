#pragma once

namespace engine {
class Array;
}

// Appends to `frames` the sheet frames named by `format` (one %d) for the numbers from … to, in
// order. A name the sprite-frame cache does not know is left out.
void addSheetFrames(engine::Array* frames, const char* format, int from, int to);

// The same frames as a new autoreleased Array.
engine::Array* sheetFrames(const char* format, int from, int to);
