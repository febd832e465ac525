// What counting one attempt's end costs: the stats file written whole and atomically (temporary file,
// flush to the disk, rename) in a data folder on the disk, for a file of a few stages played and for the
// largest file the game writes (every place of every stage counted, plain and practice). The write comes
// once per attempt, at its end; its wall time beside the frame's 16.7 ms is the figure.
//
//   build/tools/bench-stats/bench-stats [--benchmark_min_time=2]   (folder: $PR_BENCH_DIR, else ./)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/StageStatsFile.h"
#include "engine/base/Log.h"
#include "engine/service/UserDefault.h"

namespace {

namespace fs = std::filesystem;

// A data folder made beside the current folder (on the disk, not in memory), removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("PR_BENCH_DIR");
        std::string pattern = (fs::path(base ? base : ".") / "bench-stats-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) path_ = name.data();
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The largest stats file: every place of every stage holding deaths, plain and practice.
void writeLargestFile(const fs::path& file) {
    StageStatsBook book{};
    for (StageStats& stats : book) {
        for (StageTally* tally : {&stats.plain, &stats.practice}) {
            tally->attempts = tally->deaths = 1000000;
            tally->deathPlaces.assign(StageTally::kMaxDeathPlaces, 1000);
        }
    }
    std::ofstream(file, std::ios::binary) << stageStatsText(book);
}

void recordDeaths(benchmark::State& state, bool isLargest) {
    engine::setLogSink([](const std::string&) {});
    const BenchFolder folder;
    engine::UserDefault::setDataFolder(folder.path());
    if (isLargest) writeLargestFile(folder.path() / StageStatsFile::kFileName);
    StageStatsFile::forget();
    StageStatsFile& stats = StageStatsFile::current();
    for (int stage = 0; stage < 5; ++stage) stats.record(stage, false, {AttemptEnd::Kind::Died, 800.0f, 900});
    int written = 0;
    for (auto _ : state) {
        written += stats.record(3, false, {AttemptEnd::Kind::Died, 1234.0f, 900}) ? 1 : 0;
    }
    if (written != static_cast<int>(state.iterations())) state.SkipWithError("a write failed");
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(stats.file()));
}

void BM_RecordAttempt_FewStages(benchmark::State& state) {
    recordDeaths(state, false);
}
void BM_RecordAttempt_LargestFile(benchmark::State& state) {
    recordDeaths(state, true);
}

BENCHMARK(BM_RecordAttempt_FewStages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecordAttempt_LargestFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
