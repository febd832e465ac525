/*
 * Counts how attempts at each stage end, and turns the book of these counts into JSON text and
 * back. add() folds one ended attempt into a tally, with sums that stop at their largest value
 * instead of overflowing. Reading is strict about what is present and lenient about what is
 * absent: a missing count, tally or stage keeps its initial value, while a malformed one throws
 * NotStats, which parseStageStats() turns into an error for the whole text, so no half-read book
 * gets out.
 */
#include "data/StageStats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using nlohmann::json;

constexpr int kVersion = 1;
constexpr int kLargestCount = std::numeric_limits<int>::max();
constexpr std::int64_t kLargestFrames = std::numeric_limits<std::int64_t>::max();
constexpr float kFarthestX = 1.0e9f;  // world units: far beyond any stage, well inside an int
constexpr const char* kTallyNames[] = {"plain", "practice"};

// A reason the text is no stats file; caught at the top, where it becomes the parse's error.
struct NotStats : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Compares by subtraction, because `count + more` could itself overflow; `more` must not be
// negative.
int addCapped(int count, int more) {
    return count > kLargestCount - more ? kLargestCount : count + more;
}

// Gives 0 for a missing field. `where` is the path so far, so that the error can say which count
// of which stage is wrong.
std::int64_t readWhole(const json& object, const char* name, std::int64_t largest, const std::string& where) {
    if (!object.contains(name)) return 0;
    const json& value = object.at(name);
    // A float, a text or a negative count is no count of ours.
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > static_cast<std::uint64_t>(largest)) {
        throw NotStats(where + "." + name + " is not a whole number from 0 to " + std::to_string(largest));
    }
    return static_cast<std::int64_t>(value.get<std::uint64_t>());
}

int readCount(const json& object, const char* name, const std::string& where) {
    return static_cast<int>(readWhole(object, name, kLargestCount, where));
}

// Zeros at the end are dropped, so [2, 0, 1, 0, 0] becomes [2, 0, 1]. That is the form add()
// builds, where the list ends at the farthest place with a death.
std::vector<int> readPlaces(const json& object, const std::string& where) {
    if (!object.contains("deathPlaces")) return {};
    const json& list = object.at("deathPlaces");
    const std::string name = where + ".deathPlaces";
    if (!list.is_array() || list.size() > static_cast<std::size_t>(StageTally::kMaxDeathPlaces)) {
        throw NotStats(name + " is not a list of at most " + std::to_string(StageTally::kMaxDeathPlaces) +
                       " counts");
    }
    std::vector<int> places;
    places.reserve(list.size());
    for (const json& count : list) {
        if (!count.is_number_unsigned() ||
            count.get<std::uint64_t>() > static_cast<std::uint64_t>(kLargestCount))
            throw NotStats(name + " holds something that is not a count");
        places.push_back(static_cast<int>(count.get<std::uint64_t>()));
    }
    while (!places.empty() && places.back() == 0) places.pop_back();
    return places;
}

StageTally readTally(const json& object, const std::string& where) {
    if (!object.is_object()) throw NotStats(where + " is not an object");
    StageTally tally;
    tally.attempts = readCount(object, "attempts", where);
    tally.deaths = readCount(object, "deaths", where);
    tally.clears = readCount(object, "clears", where);
    tally.bestDistance = readCount(object, "bestDistance", where);
    tally.framesPlayed = readWhole(object, "framesPlayed", kLargestFrames, where);
    tally.deathPlaces = readPlaces(object, where);
    return tally;
}

// The stage index of a stage number written as text ("1" … "20"), exactly so: no sign, no zeros ahead.
int stageIndexOf(const std::string& name) {
    // Comparing with each number's own text refuses forms such as "07" or "+7", which a number
    // parser might accept, and keeps the index inside the book.
    for (int n = 1; n <= kStageCount; ++n) {
        if (name == std::to_string(n)) return n - 1;
    }
    throw NotStats("\"" + name + "\" is not a stage number from 1 to " + std::to_string(kStageCount));
}

StageStatsBook readBook(const json& document) {
    if (!document.is_object()) throw NotStats("the top level is not a JSON object");
    // A missing version is refused like a wrong one, before anything else is read.
    if (!document.contains("version") || document.at("version") != kVersion)
        throw NotStats("its version is not " + std::to_string(kVersion));
    StageStatsBook book{};
    if (!document.contains("stages")) return book;
    const json& stages = document.at("stages");
    if (!stages.is_object()) throw NotStats("stages is not an object");
    for (const auto& [name, stage] : stages.items()) {
        const int index = stageIndexOf(name);
        if (!stage.is_object()) throw NotStats("stage " + name + " is not an object");
        for (const char* tallyName : kTallyNames) {
            if (!stage.contains(tallyName)) continue;
            // Compares pointers, not text; this works because `tallyName` is itself an element of
            // kTallyNames.
            const bool isPractice = tallyName == kTallyNames[1];
            book[index].of(isPractice) = readTally(stage.at(tallyName), "stage " + name + "." + tallyName);
        }
    }
    return book;
}

nlohmann::ordered_json tallyDocument(const StageTally& tally) {
    return nlohmann::ordered_json{{"attempts", tally.attempts},
                                  {"deaths", tally.deaths},
                                  {"clears", tally.clears},
                                  {"bestDistance", tally.bestDistance},
                                  {"framesPlayed", tally.framesPlayed},
                                  {"deathPlaces", tally.deathPlaces}};
}

}  // namespace

int StageTally::placeOf(float x) {
    // Written as a negation because each comparison with NaN is false; `x <= 0` would let NaN
    // through to the cast.
    if (!(x > 0.0f)) return 0;  // NaN too
    const float place = std::floor(x / static_cast<float>(kDeathPlaceWidth));
    // The limit is tested while the value is still a float, since casting one too large for an int
    // is undefined. The last place gathers the deaths beyond it; an x of 2.5 widths gives place 2.
    return place >= static_cast<float>(kMaxDeathPlaces - 1) ? kMaxDeathPlaces - 1 : static_cast<int>(place);
}

void StageTally::add(const AttemptEnd& end) {
    attempts = addCapped(attempts, 1);
    // A negative frame count adds nothing, which also keeps the subtraction in the next line from
    // overflowing.
    const std::int64_t frames = std::max(end.frames, 0);
    framesPlayed = framesPlayed > kLargestFrames - frames ? kLargestFrames : framesPlayed + frames;
    // NaN is caught first because clamp would hand it on, and casting it to int is undefined. The
    // upper bound of 1.0e9 fits an int.
    const float reached = std::isnan(end.x) ? 0.0f : std::clamp(end.x, 0.0f, kFarthestX);
    bestDistance = std::max(bestDistance, static_cast<int>(reached));
    if (end.kind == AttemptEnd::Kind::Cleared) clears = addCapped(clears, 1);
    // Attempts, frames and distance count for each kind of end; what follows is for deaths.
    if (end.kind != AttemptEnd::Kind::Died) return;
    deaths = addCapped(deaths, 1);
    const auto place = static_cast<std::size_t>(placeOf(end.x));
    // The list grows as far as this place and no further. placeOf() stays below kMaxDeathPlaces,
    // so the list keeps within the length readPlaces() accepts.
    if (deathPlaces.size() <= place) deathPlaces.resize(place + 1, 0);
    deathPlaces[place] = addCapped(deathPlaces[place], 1);
}

StageStatsParse parseStageStats(std::string_view text) {
    try {
        return {readBook(json::parse(text)), {}};
    } catch (const std::exception& error) {  // not only parse errors: 1e999 overflows
        return {std::nullopt, error.what()};
    }
}

std::string stageStatsText(const StageStatsBook& book) {
    nlohmann::ordered_json stages = nlohmann::ordered_json::object();
    for (int index = 0; index < kStageCount; ++index) {
        const StageStats& stats = book[static_cast<std::size_t>(index)];
        // A stage left out here is read back with its initial tallies.
        if (stats.plain.isEmpty() && stats.practice.isEmpty()) continue;
        // Keys are stage numbers from 1, so index 0 is written as "1", as stageIndexOf() expects.
        stages[std::to_string(index + 1)] = {{kTallyNames[0], tallyDocument(stats.plain)},
                                             {kTallyNames[1], tallyDocument(stats.practice)}};
    }
    // The ordered type keeps keys as inserted, with the version first and the stages in numeric
    // order; the plain json type would sort "10" before "2".
    const nlohmann::ordered_json document{{"version", kVersion}, {"stages", stages}};
    return document.dump() + "\n";
}
