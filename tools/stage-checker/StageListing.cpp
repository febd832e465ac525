/*
 * Runs a stage's bytes through the game's own loader and prints what it produced as a text table.
 * A stage that can't be read or loaded returns early with the reason in `text`; otherwise each
 * record gives one row and adds its code to the set, and the malformed lines follow.
 */
#include "StageListing.h"

#include <cstdio>

#include "data/loadTxt.h"
#include "data/objBox.h"
#include "engine/base/Array.h"
#include "replay/StageAssets.h"

namespace stage_listing {

namespace {

// The loader keeps type and kind; the code is the kind where it has one, else the type.
int codeOf(const objBox& record) {
    // A kind of -1 means the record has none: type 7 with kind -1 gives 7, type 7 with kind 12
    // gives 12.
    return record.kind != -1 ? record.kind : record.type;
}

}  // namespace

Listing listStage(const std::filesystem::path& assets, int stageNumber) {
    Listing listing;
    stage_assets::StageBytes stage = stage_assets::readStage(assets, stageNumber);
    if (!stage.bytes) {
        listing.text = stage.error + "\n";
        return listing;
    }
    auto* loader = new loadTxt(stageNumber, true);
    const loadTxt::Report report = loader->loadingBytes(*stage.bytes);
    listing.fileRead = report.fileRead;
    listing.malformedRecords = report.malformedRecords;
    if (!report.fileRead) {
        listing.text = report.describe() + "\n";
        loader->release();
        return listing;
    }
    char line[256];
    listing.text = "# code type kind x y width height drawX param param2\n";
    for (engine::Ref* item : *loader->getRecords()) {
        const auto& record = *static_cast<const objBox*>(item);
        listing.codes.insert(codeOf(record));
        std::snprintf(line, sizeof line, "%d %d %d %g %g %g %g %g %d %d\n", codeOf(record), record.type,
                      record.kind, record.x, record.y, record.width, record.height, record.drawX,
                      record.param, record.param2);
        listing.text += line;
    }
    for (int lineNumber : report.malformedLines) {
        std::snprintf(line, sizeof line, "malformed: %s line %d\n", stageFilePath(stageNumber).c_str(),
                      lineNumber);
        listing.text += line;
    }
    // Released only after the last use of its records; the listing holds its own copies of their
    // values.
    loader->release();
    return listing;
}

}  // namespace stage_listing
