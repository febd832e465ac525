#pragma once

#include "editor/StageModel.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class SpriteBatchNode;
}  // namespace engine

// The picture of a stage record as the run shows it, from the run's own sheet frames and the box
// tiling, still (no flames, spins or pulses): the editor draws the stage and its palette with them.
// Positions are those of the run's game layer: a world point (x, y) at (10·x, 640 − 10·y).
namespace editor {

// Adds the record's picture to `batch` (a batch of the "pc" sheet) and, for records the run draws as
// rectangles or does not draw at all (slide areas, the finish line), a marker to `markers`. The
// rectangle the picture covers, in the same coordinates.
engine::Rect addRecordPicture(const PlacedRecord& record, engine::SpriteBatchNode* batch,
                              engine::Node* markers);

}  // namespace editor
