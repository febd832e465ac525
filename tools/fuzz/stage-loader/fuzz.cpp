// Fuzz target for the stage loader: any bytes must load without a crash, without undefined
// behaviour and with records the run can use.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/loadTxt.h"
#include "data/objBox.h"
#include "engine/base/AutoreleasePool.h"
#include "fuzz/FuzzRequire.h"

namespace {

bool allFinite(const objBox& box) {
    return std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.width) &&
           std::isfinite(box.height) && std::isfinite(box.drawX);
}

void checkRecords(const loadTxt& loader) {
    // Starting below every finite number lets the first record have any drawX, negative ones
    // included.
    float lastDrawX = -INFINITY;
    for (const engine::Ref* ref : *loader.getRecords()) {
        // The cast is unchecked, so this relies on the loader putting nothing but objBox in its
        // records.
        const auto& box = *static_cast<const objBox*>(ref);
        require(allFinite(box), "every number of a record is finite");
        require(box.drawX >= lastDrawX, "records are sorted by drawX");
        require(box.type != -1, "spacers make no record");
        lastDrawX = box.drawX;
    }
    require(std::isfinite(loader.getPieceOffset()), "the piece offset stays finite");
    require(loader.getRecords()->count() <= static_cast<std::size_t>(loadTxt::kMaxStageRecords),
            "a stage holds no more records than a stage may");
}

// Ties the report to the loader's state, so it must run before the same loader loads again.
void checkReport(const loadTxt& loader, const loadTxt::Report& report) {
    require(report.fileRead || (loader.getRecords()->empty() && !report.error.empty()),
            "a refused file gives no records and a reason");
    require(static_cast<std::size_t>(report.malformedRecords) >= report.malformedLines.size(),
            "each malformed line holds a malformed record");
    // Starts at the second entry, so an empty list or a single line passes.
    for (std::size_t i = 1; i < report.malformedLines.size(); ++i) {
        require(report.malformedLines[i - 1] < report.malformedLines[i], "malformed lines ascend, once each");
    }
    require(report.ok() == report.describe().empty(), "a report describes exactly its faults");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto* loader = new loadTxt(1, true);
    const std::span<const unsigned char> bytes(data, size);
    const loadTxt::Report report = loader->loadingBytes(bytes);
    checkReport(*loader, report);
    checkRecords(*loader);

    // Both figures are copied out now, because the second load goes into the same loader and
    // replaces what it holds.
    const std::size_t firstCount = loader->getRecords()->count();
    const float firstOffset = loader->getPieceOffset();
    const loadTxt::Report again = loader->loadingBytes(bytes);
    // The offsets are compared exactly. That works because checkRecords has already ruled out NaN,
    // which would differ even from itself.
    require(again.malformedRecords == report.malformedRecords &&
                loader->getRecords()->count() == firstCount && loader->getPieceOffset() == firstOffset,
            "loading again starts afresh and gives the same stage");

    // The loader is reference counted, so it is released, not deleted. The pool is drained for
    // each input, since otherwise autoreleased objects would pile up over a long fuzzing run.
    loader->release();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
