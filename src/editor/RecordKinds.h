#pragma once

#include <span>
#include <vector>

#include "editor/StageModel.h"

// The palette: every kind of record the stage loader knows, with the size and parameters a new one
// starts with (those the twenty stages use most) and the catalogue key of its name.
namespace editor {

struct RecordKind {
    const char* nameKey;  // catalogue key, "editor.kind.<name>"
    int code;
    float width;  // world units
    float height;
    float y;  // the centre a new one is placed at: standing on the ground for the most
    std::vector<int> params;
    bool tiled;  // drawn from the box tiles: its width snaps to the tile widths
};

std::span<const RecordKind> recordKinds();
// The palette entry a record belongs to (the hanging box by its parameter); nullptr for a code the
// palette does not offer.
const RecordKind* kindOf(const PlacedRecord& record);

// A record's size as the editor allows it: tiled boxes snap to the widths the tiling draws (multiples of
// 4.8 up to 96), every size to the file's half-unit grid, never below the grid.
void snapSize(PlacedRecord& record);
// A record's place: on the half-unit grid; a bottom edge close to where its kind rests (the ground line
// for boxes) goes there.
void snapPlace(PlacedRecord& record);

// World units.
constexpr float kTileWidth = 4.8f;
constexpr float kWidestTiledBox = 96.0f;

}  // namespace editor
