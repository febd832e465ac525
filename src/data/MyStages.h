#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/SharedStage.h"

struct GivenStage;

// "My stages": the shared stages this player opened (proven) and whether they cleared them, in a file
// of their own in the data folder (kFileName, beside the progress store, never in it); the browser keeps
// it with the data folder. The newest first, at most kMaxStages; an unreadable file starts an empty list
// (it is replaced at the next note, the progress is never touched).
namespace myStages {

inline constexpr const char* kFileName = "MyStages.json";
inline constexpr std::size_t kMaxStages = 100;

struct Entry {
    std::string id;  // of the stage's text and title (see idOf)
    std::string title;
    std::string author;
    std::string shareData;  // what a link carries after "#stage=": it opens the stage again
    int clears = 0;
};

// Tells one stage from another: a hash of its text, title and author (not a proof of anything).
std::string idOf(const std::vector<unsigned char>& stageText, const std::string& title,
                 const std::string& author);

std::vector<Entry> load();
// A shared stage (one with its shareData) was opened and proven: it comes first in the list (once).
void noteOpened(const GivenStage& stage);
// The current run's given stage was cleared: counted when it is one of my stages.
void noteCleared(const GivenStage& stage);

}  // namespace myStages
