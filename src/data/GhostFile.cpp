/*
 * Loads and saves one ghost file per stage, beside the progress store. load() goes from the on/off
 * switch to the file, then its text, then the stage number inside it. A file that is there but
 * fails one of these checks goes to setBroken(), which moves it aside or, failing that, remembers
 * its path in a set that save() consults. A file that could be neither read nor moved is therefore
 * not overwritten while the process runs.
 */
#include "data/GhostFile.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "data/GhostText.h"
#include "engine/base/Log.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/RegularFile.h"
#include "engine/service/UserDefault.h"

namespace ghostFile {

namespace {

bool& keeping() {
    static bool isKept = true;
    return isKept;
}

// Unreadable files that could not be moved aside: writing would destroy them.
std::set<std::filesystem::path>& untouchable() {
    static std::set<std::filesystem::path> files;
    return files;
}

void setBroken(const std::filesystem::path& file, const std::string& reason) {
    if (const std::optional<std::filesystem::path> aside = engine::moveAside(file)) {
        engine::log("Ghost: %s cannot be read (%s); kept as %s, the stage starts without a ghost",
                    file.c_str(), reason.c_str(), aside->c_str());
        engine::UserDefault::noteFolderWritten();
        return;
    }
    // Turned into text first, because the insert and the log call below may change errno.
    const std::string moveFailure = std::strerror(errno);
    untouchable().insert(file);
    engine::log(
        "Ghost: %s cannot be read (%s) nor moved aside (%s); it stays as it is, and no ghost of "
        "the stage is kept in this session",
        file.c_str(), reason.c_str(), moveFailure.c_str());
}

}  // namespace

std::filesystem::path pathOf(int stageNumber) {
    return engine::UserDefault::storeFile().parent_path() /
           ("ghost-" + std::to_string(stageNumber) + ".json");
}

std::optional<GhostTrack> load(int stageNumber) {
    if (!isKept()) return std::nullopt;
    const std::filesystem::path file = pathOf(stageNumber);
    engine::removeStaleTemporaries(file);
    const engine::RegularFileRead read = engine::readRegularFile(file, kFileLimit);
    if (read.outcome == engine::RegularFileRead::Outcome::Missing) return std::nullopt;
    if (read.outcome == engine::RegularFileRead::Outcome::Refused) {
        setBroken(file, read.reason);
        return std::nullopt;
    }
    GhostParse parsed = parseGhostText(read.bytes);
    // A well-formed ghost under the wrong name is refused too: a text with "stage" 3 found in
    // ghost-5.json would otherwise be drawn over the wrong stage.
    if (parsed.track && parsed.track->stageNumber != stageNumber) {
        parsed = {std::nullopt, "the ghost of stage " + std::to_string(parsed.track->stageNumber)};
    }
    if (!parsed.track) {
        setBroken(file, parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.track);
}

bool save(const GhostTrack& track) {
    if (!isKept()) return false;
    const std::filesystem::path file = pathOf(track.stageNumber);
    // The path must be built by pathOf() here as in load(), since the set compares whole paths.
    if (untouchable().count(file)) return false;
    std::string reason;
    if (!engine::replaceAtomically(engine::linkedSaveFile(file), ghostText(track), reason)) {
        engine::log("Ghost: cannot save %s: %s", file.c_str(), reason.c_str());
        return false;
    }
    engine::UserDefault::noteFolderWritten();
    return true;
}

void setKept(bool isKept) {
    keeping() = isKept;
}

bool isKept() {
    return keeping();
}

}  // namespace ghostFile
