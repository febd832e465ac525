/*
 * Holds the stages' stats in one in-process book that is read from disk on demand and written back
 * whole. Access goes through current(), which reloads when the store's folder has changed; count()
 * then changes only memory, and writePending() brings the file up to date. Two flags steer the
 * writing: isPending_ marks counts the file lacks, and writing_ blocks saves for a file that could
 * be neither read nor moved.
 */
#include "data/StageStatsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/RegularFile.h"
#include "engine/service/UserDefault.h"

namespace fs = std::filesystem;

StageStatsFile& StageStatsFile::current() {
    static StageStatsFile stats;
    stats.loadIfMoved();
    return stats;
}

void StageStatsFile::forget() {
    StageStatsFile& stats = current();
    // The next current() sees this and runs load(), which also drops counts not yet written.
    stats.loaded_ = false;
}

void StageStatsFile::loadIfMoved() {
    const fs::path folder = engine::UserDefault::storeFile().parent_path();
    if (!loaded_ || folder / kFileName != file_) load(folder);
}

void StageStatsFile::load(const fs::path& folder) {
    // Set before reading, so a missing or refused file is not tried again on every current().
    loaded_ = true;
    writing_ = true;
    isPending_ = false;
    book_ = StageStatsBook{};
    file_ = folder / kFileName;
    engine::removeStaleTemporaries(file_);
    const engine::RegularFileRead read = engine::readRegularFile(file_, kFileLimit);
    if (read.outcome == engine::RegularFileRead::Outcome::Missing) return;
    if (read.outcome == engine::RegularFileRead::Outcome::Refused) {
        setAside(read.reason);
        return;
    }
    StageStatsParse parsed = parseStageStats(read.bytes);
    if (parsed.book) {
        book_ = std::move(*parsed.book);
    } else {
        setAside(parsed.error);
    }
}

void StageStatsFile::setAside(const std::string& reason) {
    if (const std::optional<fs::path> aside = engine::moveAside(file_)) {
        engine::log("Stage stats: %s cannot be read (%s); kept as %s, every stage's stats start afresh",
                    file_.c_str(), reason.c_str(), aside->c_str());
        engine::UserDefault::noteFolderWritten();  // the browser keeps the file moved aside too
        return;
    }
    // Copied first, since later calls may overwrite errno.
    const std::string moveFailure = std::strerror(errno);
    writing_ = false;
    engine::log(
        "Stage stats: %s cannot be read (%s) nor moved aside (%s); it stays as it is, and this "
        "session's stats are not kept",
        file_.c_str(), reason.c_str(), moveFailure.c_str());
}

const StageStats& StageStatsFile::of(int stageIndex) {
    // An index outside the stages reads the nearest one (-1 gives stage 0), whereas count()
    // ignores it.
    return book_[static_cast<std::size_t>(std::clamp(stageIndex, 0, kStageCount - 1))];
}

void StageStatsFile::count(int stageIndex, bool isPractice, const AttemptEnd& end) {
    if (stageIndex < 0 || stageIndex >= kStageCount) return;
    book_[static_cast<std::size_t>(stageIndex)].of(isPractice).add(end);
    isPending_ = true;
}

bool StageStatsFile::writePending() {
    if (!isPending_) return true;
    // isPending_ stays set, so every further call returns false too, without another log line.
    if (!writing_) return false;
    std::string reason;
    if (!engine::replaceAtomically(engine::linkedSaveFile(file_), stageStatsText(book_), reason)) {
        engine::log("Stage stats: cannot save %s: %s", file_.c_str(), reason.c_str());
        return false;
    }
    isPending_ = false;
    engine::UserDefault::noteFolderWritten();
    return true;
}

bool StageStatsFile::record(int stageIndex, bool isPractice, const AttemptEnd& end) {
    // Checked here as well: count() would skip the index silently, and writePending() with nothing
    // pending would report success.
    if (stageIndex < 0 || stageIndex >= kStageCount) return false;
    count(stageIndex, isPractice, end);
    return writePending();
}
