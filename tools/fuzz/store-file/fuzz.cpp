// Fuzz target for the whole path of a saved game: any bytes as the store file on disk, loaded by the
// store, read by the game's loaders, saved and loaded again. The game must start with sane progress,
// save it, and read back exactly what it saved; no temporary file may stay behind.
//
// The data folder is made under $TMPDIR (scripts/fuzz.sh points it at a memory file system).

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "engine/base/Log.h"
#include "engine/service/RegularFile.h"
#include "engine/service/StoreText.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/UserDefault.h"
#include "fuzz/FuzzRequire.h"

namespace {

namespace fs = std::filesystem;

struct Progress {
    int stage, music, sound, autoItems;
    std::array<int, kStageCount> cleared;
    bool operator==(const Progress&) const = default;
};

// A data folder of this process's own, removed with everything in it when the process ends.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "parcel-rush-fuzz-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        require(::mkdtemp(name.data()) != nullptr, "a data folder can be made");
        path_ = name.data();
    }
    ~DataFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& dataFolder() {
    static const DataFolder folder;
    return folder.path();
}

void emptyFolder(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}


Progress startGame() {
    resetGameGlobals();
    engine::UserDefault::setDataFolder(dataFolder());
    UtilsImage::loadStage();
    UtilsImage::loadCATO();
    return {NOWSTG, MUSIC, SOUND, CATO, STGCL};
}

void checkSane(const Progress& progress) {
    require(progress.stage >= 0 && progress.stage < kStageCount, "the stage is a stage index");
    require(progress.autoItems >= 0 && progress.autoItems <= UtilsImage::kMaxAutoItems,
            "the auto-item count is in range");
    require(
        std::all_of(progress.cleared.begin(), progress.cleared.end(), [](int c) { return c == 0 || c == 1; }),
        "cleared flags are 0 or 1");
}

void checkFolderAfterSave() {
    const fs::path store = dataFolder() / engine::UserDefault::kStoreFileName;
    const engine::RegularFileRead file = engine::readRegularFile(store, engine::kStoreFileLimit);
    require(file.ok(), "the saved store is a readable file");
    require(engine::parseStoreText(file.bytes).values.has_value(), "the saved store is a store");
    for (const auto& entry : fs::directory_iterator(dataFolder())) {
        const std::string name = entry.path().filename().string();
        require(name.find(engine::kTemporarySuffix) == std::string::npos,
                "no temporary file stays behind");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogSink([](const std::string&) {});
    emptyFolder(dataFolder());
    {
        std::ofstream out(dataFolder() / engine::UserDefault::kStoreFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const Progress first = startGame();
    checkSane(first);
    UtilsImage::saveStage();
    UtilsImage::saveCATO();
    checkFolderAfterSave();

    const Progress second = startGame();
    require(second == first, "a saved game loads back as the same progress");
    return 0;
}
