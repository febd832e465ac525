// Fuzz target for the sprite sheet reader: any bytes give frames the renderer can use, or a reason.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "engine/scene/SheetPlist.h"
#include "fuzz/FuzzRequire.h"

namespace {

bool finite(float a, float b) {
    return std::isfinite(a) && std::isfinite(b);
}

// Aborts on the first broken promise. The finite checks are needed besides the range checks, since
// an infinite width would pass as not negative. A 30x40 rectangle fits a source size of 32x48, but
// not one of 28x48.
void checkFrame(const engine::SheetFrame& frame) {
    const engine::Rect& rect = frame.rect;
    require(finite(rect.origin.x, rect.origin.y) && finite(rect.size.width, rect.size.height),
            "a frame's rectangle is finite");
    require(finite(frame.offset.x, frame.offset.y), "a frame's offset is finite");
    require(finite(frame.originalSize.width, frame.originalSize.height), "a frame's source size is finite");
    require(rect.origin.x >= 0 && rect.origin.y >= 0 && rect.size.width >= 0 && rect.size.height >= 0,
            "a frame's rectangle is not negative");
    require(frame.originalSize.width >= rect.size.width && frame.originalSize.height >= rect.size.height,
            "a trimmed frame fits in its source size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::SheetRead read = engine::readSheetPlist(std::span<const unsigned char>(data, size));
    // A refused input is a valid outcome; its frames are not looked at.
    if (!read.error.empty()) return 0;
    std::set<std::string> names;
    for (const engine::SheetFrame& frame : read.frames) {
        checkFrame(frame);
        // The set lives for one input, so a name may recur between inputs but not within one
        // sheet; insert reports a repeated name by returning false.
        require(names.insert(frame.name).second, "frame names are unique");
    }
    return 0;
}
