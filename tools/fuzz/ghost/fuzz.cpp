// Fuzz target for a stage's ghost file: any bytes are a ghost within its bounds or a reason, never an
// exception; a ghost written out reads back as the very same track (every float to the bit) and
// within the size the game reads.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "data/GhostFile.h"
#include "data/GhostText.h"
#include "fuzz/FuzzRequire.h"

namespace {

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void checkBounds(const GhostTrack& track) {
    require(!track.frames.empty() && track.frames.size() <= GhostTrack::kMaxFrames, "the frames are bounded");
    require(!track.pictures.empty() && track.pictures.size() <= GhostTrack::kMaxPictures,
            "the pictures are bounded");
    for (const GhostFrame& frame : track.frames) {
        require(frame.picture < track.pictures.size(), "every frame shows a picture of the list");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const GhostParse parsed = parseGhostText(text);
    require(parsed.track.has_value() == parsed.error.empty(), "a text is a ghost or has a reason");
    if (!parsed.track) return 0;
    checkBounds(*parsed.track);

    const std::string saved = ghostText(*parsed.track);
    require(saved.size() <= ghostFile::kFileLimit, "a written ghost is within the size the game reads");
    const GhostParse again = parseGhostText(saved);
    require(again.track.has_value(), "a written ghost reads back");
    const GhostTrack& first = *parsed.track;
    const GhostTrack& second = *again.track;
    require(second.stageNumber == first.stageNumber && second.isCleared == first.isCleared &&
                second.pictures == first.pictures && second.frames.size() == first.frames.size(),
            "a written ghost reads back as the same track");
    for (std::size_t i = 0; i < first.frames.size(); ++i) {
        require(sameBits(first.frames[i].x, second.frames[i].x) &&
                    sameBits(first.frames[i].y, second.frames[i].y) &&
                    first.frames[i].picture == second.frames[i].picture,
                "every frame reads back to the bit");
    }
    require(ghostText(second) == saved, "writing a ghost again gives the same text");
    return 0;
}
