// Fuzz target for the shared stages' link reader: any text gives a stage or one line naming why, a
// stage read holds only what the format allows, and a stage shared again reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/SharedStageRead.h"
#include "data/SharedStage.h"
#include "engine/base/AutoreleasePool.h"
#include "fuzz/FuzzRequire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SharedStageOpening opening = readSharedStage(text);
    require(opening.opened.has_value() == opening.error.empty(), "a link is a stage or has a reason");
    require(opening.error.find('\n') == std::string::npos, "the reason is one line");
    if (!opening.opened) {
        engine::AutoreleasePool::instance().drain();
        return 0;
    }
    const OpenedSharedStage& opened = *opening.opened;
    require(plainTextProblem(opened.stage.title, SharedStage::kMaxTitleLength).empty(), "the title is plain");
    require(plainTextProblem(opened.stage.author, SharedStage::kMaxAuthorLength).empty(),
            "the author is plain");
    require(givenStageProblem(opened.stage).empty(), "the stage text goes through the loader unmended");
    require(opened.stage.playsAs >= 1 && opened.stage.playsAs <= 20, "it takes the place of a stage");

    const SharedStage again =
        makeSharedStage(opened.stage.text, opened.solution, opened.stage.title, opened.stage.author);
    const SharedStageOpening reread = readSharedStage(sharedFileText(again));
    require(reread.opened.has_value(), "a stage shared again reads back");
    require(reread.opened->stage.text == opened.stage.text &&
                reread.opened->stage.title == opened.stage.title &&
                reread.opened->stage.author == opened.stage.author,
            "a stage shared again reads back the same");
    engine::AutoreleasePool::instance().drain();
    return 0;
}
