#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/GhostTrack.h"

// The file form of a ghost: one JSON object, its positions written as the shortest text that reads
// back as the very same float, so that a ghost read from its file moves exactly as it was recorded.
//
//   {"format":"parcel-rush ghost","version":1,"stage":3,"cleared":false,
//    "pictures":["ani_pc_run_0.png","ani_pc_kick_1.png"],"frames":[[-43.0,127.65,0],...]}
struct GhostParse {
    std::optional<GhostTrack> track;
    std::string error;  // why the text is no ghost, when !track
};

// Never throws: whatever the text holds, it is a ghost of at least one frame within the track's
// bounds (frames, pictures, finite positions, picture indices among the pictures) or a reason.
GhostParse parseGhostText(std::string_view text);
std::string ghostText(const GhostTrack& track);
