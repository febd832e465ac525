#pragma once

#include <cstddef>
#include <filesystem>

#include "data/StageStats.h"

// The stages' stats, kept in their own file in the data folder beside the progress store (whose format
// they leave alone). Read when first asked for, and again once the store has moved to another folder;
// written whole and atomically once an attempt has ended, at a moment the run chooses (never during the
// frames of play: after a death, once the curtain has closed).
//
// A missing file starts every stage afresh. A file that cannot be read (no regular file, larger than
// kFileLimit, not JSON, or not a stats file) is moved aside as the store's is (stage-stats.json.corrupt-1,
// -2, …), logged once naming the file and the reason, and the stats start afresh; one that cannot be
// moved aside is left as it is, and nothing is written over it in this session.
class StageStatsFile {
public:
    static constexpr const char* kFileName = "stage-stats.json";
    // Twenty stages with two full tallies each stay under 500 KiB.
    static constexpr std::size_t kFileLimit = std::size_t{1} << 20;

    // The stats of the store's data folder.
    static StageStatsFile& current();
    // Reads the file again when next asked for, as a fresh process does.
    static void forget();

    const StageStats& of(int stageIndex);
    // Counts an attempt of stage `stageIndex` that ended so, in memory, for the next write.
    void count(int stageIndex, bool isPractice, const AttemptEnd& end);
    // Writes the file when something was counted since the last write. False (after a log line naming
    // the file and the reason) when it could not be written: the counts stay in memory.
    bool writePending();
    // Counts and writes at once.
    bool record(int stageIndex, bool isPractice, const AttemptEnd& end);
    std::filesystem::path file() const { return file_; }

private:
    StageStatsFile() = default;
    void loadIfMoved();
    void load(const std::filesystem::path& folder);
    void setAside(const std::string& reason);

    std::filesystem::path file_;
    StageStatsBook book_{};
    bool loaded_ = false;
    bool writing_ = true;  // off when an unreadable file could not be moved aside
    bool isPending_ = false;
};
