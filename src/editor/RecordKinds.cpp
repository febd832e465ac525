/*
 * Holds the palette's table and the rules that pull an edited record to sizes and places the
 * editor allows. kindOf finds a record's table entry, and both snapping functions use it: snapSize
 * for whether the width goes by tiles, snapPlace for the height at which the kind rests. Both
 * change the record in place. snapPlace works from the record's height, so a new size has to be
 * settled first.
 */
#include "editor/RecordKinds.h"

#include <algorithm>
#include <cmath>

#include "data/ShownText.h"

namespace editor {

namespace {

constexpr int kHangingParam = 100;  // a tiled box with this style hangs from its bottom edge
// World units: a bottom edge this close to where its kind rests (the ground, for the most) goes there.
constexpr float kRestSnap = 1.6f;
constexpr float kTileWidthFile = 24.0f;  // file units
constexpr float kMinSizeFile = 0.5f;

// World units from the file units the stages write.
constexpr float w(float fileUnits) {
    // Five file units make one world unit, so w(24) is 4.8, the width of one tile.
    return fileUnits / 5.0f;
}

// Built at the first call and never changed, so pointers and spans into it stay valid. World y
// grows downwards: the box has its centre at 258 and is 24 high, so its bottom is at 258 + 12 =
// 270, or 54 in world units.
const std::vector<RecordKind>& kinds() {
    // Sizes and centres in the file units of the stages (x 2 px), converted once.
    static const std::vector<RecordKind> table = {
        {shownText("editor.kind.box"), 1, w(24), w(24), w(258), {}, true},
        {shownText("editor.kind.hanging"), 1, w(48), w(320), w(94), {kHangingParam}, true},
        {shownText("editor.kind.spikes"), 97, w(20), w(20), w(257.5f), {}, false},
        {shownText("editor.kind.fire"), 2, w(20), w(20), w(260), {}, false},
        {shownText("editor.kind.spring"), 37, w(28), w(12), w(264), {}, false},
        {shownText("editor.kind.jumpbox"), 31, w(60), w(10), w(265), {}, false},
        {shownText("editor.kind.platformLeft"), 14, w(100), w(17), w(238.5f), {}, false},
        {shownText("editor.kind.platformRight"), 15, w(100), w(17), w(238.5f), {}, false},
        {shownText("editor.kind.door"), 36, w(20), w(100), w(220), {1}, false},
        {shownText("editor.kind.openSwitch"), 34, w(18), w(18), w(255), {1}, false},
        {shownText("editor.kind.closeSwitch"), 35, w(18), w(18), w(255), {1}, false},
        {shownText("editor.kind.arrowTrap"), 32, w(24), w(24), w(267.5f), {}, false},
        {shownText("editor.kind.kickBox"), 30, w(30), w(60), w(247.5f), {}, false},
        {shownText("editor.kind.kickBox2"), 300, w(30), w(60), w(247.5f), {}, false},
        {shownText("editor.kind.gift"), 40, w(40), w(40), w(250), {0}, false},
        {shownText("editor.kind.gear"), 42, w(50), w(35), w(252.5f), {301}, false},
        {shownText("editor.kind.gate"), 41, w(30), w(60), w(247.5f), {301}, false},
        {shownText("editor.kind.kickDown"), 43, w(30), w(62), w(190), {301}, false},
        {shownText("editor.kind.liftSwitch"), 44, w(50), w(35), w(252.5f), {1}, false},
        {shownText("editor.kind.lift"), 45, w(48), w(72), w(234), {1, 2}, true},
        {shownText("editor.kind.plank"), 11, w(60), w(8), w(226), {}, false},
        {shownText("editor.kind.plate"), 13, w(40), w(6), w(262), {}, false},
        {shownText("editor.kind.guide"), 999, 0, 0, w(246), {}, false},
        {shownText("editor.kind.slide"), 888, 0, 0, w(265), {}, false},
        {shownText("editor.kind.finishLine"), -2, 0, 0, 0, {}, false},
        {shownText("editor.kind.finishBox"), 987, 0, 0, w(231), {}, false},
    };
    return table;
}

// The trip to file units and back does the snapping, so the editor shows the value that the file's
// grid can hold.
float snapToGrid(float world) {
    return worldFromFile(fileFromWorld(world));
}

}  // namespace

std::span<const RecordKind> recordKinds() {
    return kinds();
}

const RecordKind* kindOf(const PlacedRecord& record) {
    // Code 1 has two entries in the table, told apart by the first parameter. Only exactly 100
    // selects the hanging one; a style of 101 gives the plain box.
    const bool hangs = record.code == 1 && !record.params.empty() && record.params[0] == kHangingParam;
    for (const RecordKind& kind : kinds()) {
        if (kind.code != record.code) continue;
        const bool kindHangs = !kind.params.empty() && kind.params[0] == kHangingParam;
        if (kind.code != 1 || kindHangs == hangs) return &kind;
    }
    return nullptr;
}

void snapSize(PlacedRecord& record) {
    const RecordKind* kind = kindOf(record);
    // Taken before the tile step, which raises the width to at least one tile and would make every
    // tiled record look sized.
    const bool sized = record.width > 0 || record.height > 0;
    if (kind && kind->tiled) {
        // Between 1 and 20 tiles. A width of 11 is 2.29 tiles, rounds to 2 and becomes 48 file
        // units, or 9.6 world units.
        const float tiles =
            std::clamp(std::round(record.width / kTileWidth), 1.0f, kWidestTiledBox / kTileWidth);
        record.width = worldFromFile(tiles * kTileWidthFile);
    }
    if (!sized) return;  // markers (guides, the finish) have no size
    // If just one side is zero, it is raised to half a file unit, 0.1 in world units.
    record.width = std::max(snapToGrid(record.width), worldFromFile(kMinSizeFile));
    record.height = std::max(snapToGrid(record.height), worldFromFile(kMinSizeFile));
}

void snapPlace(PlacedRecord& record) {
    if (const RecordKind* kind = kindOf(record)) {
        const float restingBottom = kind->y + kind->height / 2;
        // Bottom edges are compared, not centres, so a record of another height still rests on the
        // same line. A box 9.6 high with its centre at 48.5 has its bottom at 53.3, within 1.6 of
        // 54, and moves to 54 - 4.8 = 49.2.
        if (std::fabs(record.y + record.height / 2 - restingBottom) < kRestSnap) {
            record.y = restingBottom - record.height / 2;
        }
    }
    record.x = snapToGrid(record.x);
    record.y = snapToGrid(record.y);
}

}  // namespace editor
