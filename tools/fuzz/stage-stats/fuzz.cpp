// Fuzz target for the stages' stats file: any bytes are a stats file or a reason, never an exception;
// a stats file written out reads back the same. On disk, any bytes as the file: the game reads it or
// keeps it aside and starts afresh, counts an attempt, and the file then holds exactly what it counted,
// with no temporary file left behind.
//
// The data folder is made under $TMPDIR (scripts/fuzz.sh points it at a memory file system).

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/StageStats.h"
#include "data/StageStatsFile.h"
#include "engine/base/Log.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/RegularFile.h"
#include "engine/service/UserDefault.h"
#include "fuzz/FuzzRequire.h"

namespace {

namespace fs = std::filesystem;

const fs::path& dataFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "parcel-rush-fuzz-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        require(::mkdtemp(name.data()) != nullptr, "a data folder can be made");
        return fs::path(name.data());
    }();
    return folder;
}

void checkText(std::string_view text) {
    const StageStatsParse parsed = parseStageStats(text);
    require(parsed.book.has_value() == parsed.error.empty(), "a text is a stats file or has a reason");
    if (!parsed.book) return;
    const std::string saved = stageStatsText(*parsed.book);
    const StageStatsParse again = parseStageStats(saved);
    require(again.book.has_value(), "a written stats file reads back");
    require(*again.book == *parsed.book, "a written stats file reads back as the same stats");
    require(saved.size() <= StageStatsFile::kFileLimit, "a written stats file stays inside the limit");
}

void checkFile(std::string_view bytes) {
    for (const auto& entry : fs::directory_iterator(dataFolder())) fs::remove_all(entry.path());
    const fs::path file = dataFolder() / StageStatsFile::kFileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    engine::UserDefault::setDataFolder(dataFolder());
    StageStatsFile::forget();
    StageStats expected = StageStatsFile::current().of(0);
    const AttemptEnd death{AttemptEnd::Kind::Died, 123.5f, 600};
    expected.plain.add(death);
    require(StageStatsFile::current().record(0, false, death), "an attempt's end is written");

    const engine::RegularFileRead written = engine::readRegularFile(file, StageStatsFile::kFileLimit);
    require(written.ok(), "the written stats file is a readable file");
    const StageStatsParse parsed = parseStageStats(written.bytes);
    require(parsed.book.has_value() && (*parsed.book)[0] == expected, "the file holds what was counted");
    for (const auto& entry : fs::directory_iterator(dataFolder())) {
        require(entry.path().filename().string().find(engine::kTemporarySuffix) == std::string::npos,
                "no temporary file stays behind");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogSink([](const std::string&) {});
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkText(bytes);
    checkFile(bytes);
    return 0;
}
