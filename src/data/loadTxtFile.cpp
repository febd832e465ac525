#include "data/loadTxt.h"
#include "engine/service/FileUtils.h"

// Kept apart from the parser so that the parser builds without the engine's services (the fuzz
// target links only the parser and the engine's base types).
loadTxt::Report loadTxt::loadingTxt() {
    engine::FileUtils::ReadResult file =
        engine::FileUtils::getInstance()->getFileData(filePath_, engine::kStageFileLimit);
    if (!file.ok) {
        startLoad();
        report_.error = file.error.empty() ? filePath_ + ": cannot be read" : file.error;
        return report_;
    }
    return loadingBytes(file.bytes);
}
