/*
 * Finds a compact texture for a set of frames by packing them again and again at growing widths.
 * Each frame becomes a cell that includes its border and padding, and stb_rect_pack places the
 * cells. The best complete attempt sets the texture size, and its cells are shrunk back to the
 * frames' own pixels. If no width holds all frames, the result carries an error instead of places.
 */
#include "tools/sheet-packer/SheetLayout.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace sheetpacker {
namespace {

// Border on both sides plus padding on one: 2 * 1 + 1 = 3, so a 10x20 frame takes a 13x23 cell.
constexpr int kCellBorder = 2 * SheetLayout::kExtrude + SheetLayout::kPadding;
constexpr int kWidthStepPercent = 3;

struct Attempt {
    std::vector<stbrp_rect> cells;
    bool allPacked = false;
    int usedWidth = 0;
    int usedHeight = 0;
};

// The trailing padding of the last column and row may lie outside the texture.
Attempt packAtWidth(const std::vector<SheetLayout::Item>& items, int width, int maxSide) {
    Attempt attempt;
    attempt.cells.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The id leads from a cell back to its item, whatever order the packer works in.
        attempt.cells[i].id = static_cast<int>(i);
        attempt.cells[i].w = items[i].width + kCellBorder;
        attempt.cells[i].h = items[i].height + kCellBorder;
    }
    // With a side of 4096 the target is 4097, which just holds the 4097 px cell of a 4094 px
    // frame.
    const int targetWidth = width + SheetLayout::kPadding;
    // The packer wants at least one node per pixel of target width; with fewer it may fail to
    // place cells that would fit. The nodes must outlive the packing call.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(targetWidth));
    stbrp_context context;
    stbrp_init_target(&context, targetWidth, maxSide + SheetLayout::kPadding, nodes.data(), targetWidth);
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    attempt.allPacked = stbrp_pack_rects(&context, attempt.cells.data(), static_cast<int>(items.size())) == 1;
    for (const stbrp_rect& cell : attempt.cells) {
        // A cell that was not placed has no usable position and must not stretch the used size.
        if (!cell.was_packed) continue;
        attempt.usedWidth = std::max(attempt.usedWidth, cell.x + cell.w - SheetLayout::kPadding);
        attempt.usedHeight = std::max(attempt.usedHeight, cell.y + cell.h - SheetLayout::kPadding);
    }
    return attempt;
}

std::string oversizeError(const SheetLayout::Item& item, int maxSide) {
    char text[512];
    std::snprintf(text, sizeof text, "frame %s (%dx%d px) does not fit in a %dx%d sheet", item.name.c_str(),
                  item.width, item.height, maxSide, maxSide);
    return text;
}

// Collects the names in a string, as their number has no limit; the fixed buffer holds just the
// short ending.
std::string unpackedError(const std::vector<SheetLayout::Item>& items, const Attempt& attempt, int maxSide) {
    std::string names;
    for (const stbrp_rect& cell : attempt.cells) {
        if (cell.was_packed) continue;
        if (!names.empty()) names += ", ";
        names += items[static_cast<std::size_t>(cell.id)].name;
    }
    char text[128];
    std::snprintf(text, sizeof text, " do not fit in a %dx%d sheet", maxSide, maxSide);
    return "frames " + names + text;
}

}  // namespace

SheetLayout::Result SheetLayout::arrange(const std::vector<Item>& items, int maxSide) {
    Result result;
    // The result's defaults already describe a 1x1 texture without places.
    if (items.empty()) return result;

    long long area = 0;
    int widest = 0;
    for (const Item& item : items) {
        // Padding is left out here because it may hang over the edge: at 4096 a frame may be 4094
        // px wide.
        if (item.width + 2 * kExtrude > maxSide || item.height + 2 * kExtrude > maxSide) {
            result.error = oversizeError(item, maxSide);
            return result;
        }
        area += static_cast<long long>(item.width + kCellBorder) * (item.height + kCellBorder);
        widest = std::max(widest, item.width + 2 * kExtrude);
    }

    // Widths from a square of the frames' area (or the widest frame) up to the largest sheet, 3 % apart.
    // The layout with the shortest longer side wins (textures close to square), then the smallest.
    const int narrowest = std::min(maxSide, std::max(widest, static_cast<int>(std::sqrt(double(area)))));
    std::optional<Attempt> best;
    Attempt widestAttempt;
    // A 100x60 layout beats 110x40 although its area is larger, because 100 is less than 110. A
    // full tie is not better, so the earlier, narrower attempt stays.
    auto better = [](const Attempt& a, const Attempt& b) {
        const int aSide = std::max(a.usedWidth, a.usedHeight), bSide = std::max(b.usedWidth, b.usedHeight);
        if (aSide != bSide) return aSide < bSide;
        return static_cast<long long>(a.usedWidth) * a.usedHeight <
               static_cast<long long>(b.usedWidth) * b.usedHeight;
    };
    // 1000 is followed by 1030. Below 34 the percentage rounds down to 0, so the step of at least
    // 1 keeps the loop moving. The clamp makes sure that maxSide itself is tried last.
    for (int width = narrowest;;
         width = std::min(maxSide, width + std::max(1, width * kWidthStepPercent / 100))) {
        Attempt attempt = packAtWidth(items, width, maxSide);
        if (!attempt.allPacked) {
            // Each failure replaces the one before. If nothing fits, this ends up as the attempt
            // at maxSide, and the error names what even that left out.
            widestAttempt = std::move(attempt);
        } else if (!best || better(attempt, *best)) {
            best = std::move(attempt);
        }
        if (width == maxSide) break;
    }
    if (!best) {
        result.error = unpackedError(items, widestAttempt, maxSide);
        return result;
    }

    result.width = best->usedWidth;
    result.height = best->usedHeight;
    result.places.resize(items.size());
    for (const stbrp_rect& cell : best->cells) {
        // A 13x23 cell at (0, 0) gives back the 10x20 frame at (1, 1).
        result.places[static_cast<std::size_t>(cell.id)] = {cell.x + kExtrude, cell.y + kExtrude,
                                                            cell.w - kCellBorder, cell.h - kCellBorder};
    }
    return result;
}

}  // namespace sheetpacker
