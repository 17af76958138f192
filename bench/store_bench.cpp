#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/preference_store.h"

namespace {

// The store file goes to $TMPDIR (or /tmp): point TMPDIR at the disk the game will use, since a
// RAM-backed /tmp hides the cost of the occasional checkpoint fsync.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "boltfall-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    dir_ = mkdtemp(buffer.data()) ? buffer.data() : ".";
    store_ = engine::PreferenceStore::Open(dir_ + "/prefs.db");
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ignored;
    if (dir_ != ".") std::filesystem::remove_all(dir_, ignored);
  }
  engine::PreferenceStore& Store() { return *store_; }

 private:
  std::string dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

void BM_SetAndSaveOneKey(benchmark::State& state) {
  BenchStore bench;
  int value = 0;
  for (auto _ : state) {
    bench.Store().SetInt("Coins", ++value);
    bench.Store().Save();
  }
}
BENCHMARK(BM_SetAndSaveOneKey);

// The win screen: about ten values in one frame, each saved at once.
void BM_WinScreenBurstOfTenSaves(benchmark::State& state) {
  BenchStore bench;
  const std::vector<std::string> keys = {"Level", "Coins",  "Stars", "Bomb", "Drill",
                                         "Hole",  "Streak", "Wins",  "Time", "Rating"};
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) {
      bench.Store().SetInt(key, value);
      bench.Store().Save();
    }
  }
}
BENCHMARK(BM_WinScreenBurstOfTenSaves);

}  // namespace
