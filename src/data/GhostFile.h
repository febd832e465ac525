#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "data/GhostTrack.h"

// Each stage's ghost in a file of its own in the data folder, "ghost-N.json", apart from the save
// store (whose file and format it never touches). Written atomically, as the store is, and handed to
// the browser's storage like it. A file that cannot be read (not a ghost, another stage's, not a
// regular file, larger than kFileLimit) is moved aside as "ghost-N.json.corrupt-K", kept, logged, and
// the stage starts without a ghost; one that cannot even be moved aside stays as it is, and that
// stage's ghost is not written in this session.
namespace ghostFile {

// The largest ghost written: kMaxFrames frames of the longest floats and every picture name.
inline constexpr std::size_t kFileLimit = std::size_t{2} << 20;  // 2 MiB

std::filesystem::path pathOf(int stageNumber);

// The stage's ghost, if one is kept and reads.
std::optional<GhostTrack> load(int stageNumber);
// Replaces the stage's file with `track`; false (with a log line naming the file) when it cannot.
bool save(const GhostTrack& track);

// Whether ghosts are read from and written to the data folder at all (on by default): tools that
// play stages by the thousand on a throw-away folder keep none.
void setKept(bool isKept);
bool isKept();

}  // namespace ghostFile
