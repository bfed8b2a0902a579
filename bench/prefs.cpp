// The preferences store: a durable save of a typical batch of changes, and the reads the game
// makes every frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/prefs/sqlite_prefs.h"

namespace {

// Times a SQLite-backed store on a database of its own, filled with 500 keys. Each benchmark
// declares the folder before the store, so the store is destroyed first and the folder is deleted
// after it; keep that order. Saving is timed with the changes made off the clock. The two read
// benchmarks look up one key that was set and one that was not.
constexpr int kChangedKeys = 500;

// A database file in a fresh folder under the system's temporary folder, a real disk here, so
// that every commit pays its fsync.
class BenchFolder {
  public:
    BenchFolder() {
        // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds
        // the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "gw-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path File() const { return path_ / "prefs.db"; }

  private:
    std::filesystem::path path_;
};

// The keys are all different, 0Exhaust0 up to 0Exhaust499 for a count of 500.
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("0Exhaust" + std::to_string(i));
    return keys;
}

void BM_SaveChangedKeys(benchmark::State& state) {
    // Keeps messages below Warning out of the log while the benchmark runs.
    gw::Log::SetMinimumLevel(gw::LogLevel::Warning);
    BenchFolder folder;
    gw::SqlitePrefs prefs(folder.File());
    const std::vector<std::string> keys = Keys(kChangedKeys);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new value each round means every key differs from what the last Save saw.
        ++round;
        for (const std::string& key : keys) prefs.SetInt(key, round);
        state.ResumeTiming();
        prefs.Save();
    }
    state.counters["keys"] = kChangedKeys;
}
BENCHMARK(BM_SaveChangedKeys)->Unit(benchmark::kMillisecond);

void BM_GetInt(benchmark::State& state) {
    gw::Log::SetMinimumLevel(gw::LogLevel::Warning);
    BenchFolder folder;
    gw::SqlitePrefs prefs(folder.File());
    const std::vector<std::string> keys = Keys(kChangedKeys);
    for (const std::string& key : keys) prefs.SetInt(key, 3);
    prefs.SetInt("TruckLevelID", 4);
    // Built outside the loop, so making the string is not part of the timed read.
    const std::string key = "TruckLevelID";
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt(key));
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsent(benchmark::State& state) {
    gw::Log::SetMinimumLevel(gw::LogLevel::Warning);
    BenchFolder folder;
    gw::SqlitePrefs prefs(folder.File());
    for (const std::string& key : Keys(kChangedKeys)) prefs.SetInt(key, 3);
    // Every stored key starts with 0Exhaust, so this lookup finds nothing.
    const std::string key = "Star10";
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt(key));
}
BENCHMARK(BM_GetIntAbsent);

}  // namespace

BENCHMARK_MAIN();
