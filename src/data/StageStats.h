#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameGlobals.h"

// How one attempt of a stage ended: the courier died, crossed the finish line, or the player left it
// (back to the title, a retry from the pause popup, practice switched). At x (world units), after
// `frames` run frames of play (1/60 s each).
struct AttemptEnd {
    enum class Kind { Died, Cleared, Left };
    Kind kind = Kind::Left;
    float x = 0.0f;
    int frames = 0;
};

// The story of a stage's attempts of one kind (plain runs, or practice runs): the counts, the furthest
// place reached, the time played and where the deaths happened.
struct StageTally {
    // Deaths are counted in places of this width along the stage, from x = 0 (world units: 100 px, a
    // little under two seconds of running). The twenty stages end before x = 5000.
    static constexpr int kDeathPlaceWidth = 10;
    // At most this many places (x up to 10240): a death beyond counts in the last one.
    static constexpr int kMaxDeathPlaces = 1024;

    int attempts = 0;
    int deaths = 0;
    int clears = 0;
    int bestDistance = 0;  // world units, the furthest x an attempt reached
    std::int64_t framesPlayed = 0;
    // Deaths per place; trailing empty places are left out, so it holds at most kMaxDeathPlaces.
    std::vector<int> deathPlaces;

    // Counts one attempt that ended so (each count stops at its largest value instead of wrapping).
    void add(const AttemptEnd& end);
    // The place of x along the stage (0 … kMaxDeathPlaces − 1).
    static int placeOf(float x);
    // Nothing counted at all (a file may hold places without attempts: they are kept as read).
    bool isEmpty() const { return *this == StageTally{}; }
    bool operator==(const StageTally&) const = default;
};

// Practice never counts for progress, so its attempts are a story of their own beside the plain ones:
// a practice death at a place is still where the player keeps failing.
struct StageStats {
    StageTally plain;
    StageTally practice;

    StageTally& of(bool isPractice) { return isPractice ? practice : plain; }
    bool operator==(const StageStats&) const = default;
};

// Every stage's stats, by stage index 0 … kStageCount − 1.
using StageStatsBook = std::array<StageStats, kStageCount>;

struct StageStatsParse {
    std::optional<StageStatsBook> book;
    std::string error;  // why the text is no stats file, when !book
};

// The text of a stats file: a JSON object {"version": 1, "stages": {"<stage number>": {"plain": {...},
// "practice": {...}}}}, stages without attempts left out. Reading never throws: a text that is not
// that (not JSON, a stage number out of 1 … 20, a count that is no whole number of its range, more
// death places than a tally keeps) is no stats file, with the reason. Names it does not know are
// passed over, so that a later game's file still reads.
StageStatsParse parseStageStats(std::string_view text);
std::string stageStatsText(const StageStatsBook& book);
