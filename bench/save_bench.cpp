// The save a claim makes (the level and the player record together) as the frame that makes it
// feels it: the median, the 99th percentile and the longest, each beside a bare write of as many
// bytes to a file in the same folder, flushed to the disk (the least any save that survives a
// power cut costs), taken in turn. And the same save while another program holds the store's
// write lock, which must not wait.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/saving_store.h"
#include "engine/sqlite_store.h"
#include "figures.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A record of the size a player's is: three upgrade tracks.
const std::string kRecord =
    R"({"money":123450,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[)"
    R"({"costMultiply":46,"stepUpgrade":0.12,"upgradeLevel":7,"upgradeCost":310},)"
    R"({"costMultiply":35,"stepUpgrade":0.08,"upgradeLevel":5,"upgradeCost":224},)"
    R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110}],"allLevelComplete":false})";

class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("huedrop-bench-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

double Micros(Clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

void Report(benchmark::State& state, const std::vector<double>& save, const std::vector<double>& yardstick) {
  AddFigures(state, "", save);
  AddFigures(state, "fsync_", yardstick);
}

// One write of the record's bytes to its own file, flushed to the disk.
double FlushedWrite(const fs::path& file) {
  const auto started = Clock::now();
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const bool written =
      descriptor >= 0 && ::write(descriptor, kRecord.data(), kRecord.size()) == static_cast<ssize_t>(kRecord.size());
  const bool flushed = descriptor >= 0 && ::fsync(descriptor) == 0;
  if (descriptor >= 0) ::close(descriptor);
  benchmark::DoNotOptimize(written && flushed);
  return Micros(Clock::now() - started);
}

double ClaimSave(Engine::KeyValueStore& store, int level) {
  const auto started = Clock::now();
  benchmark::DoNotOptimize(store.WriteTogether([&] {
    store.SetInt("LevelID", level);
    store.SetString("PlayerData", kRecord);
  }));
  return Micros(Clock::now() - started);
}

// Each iteration a flushed write and a save, in turn, so that both meet the same disk.
void MeasureSaves(benchmark::State& state, Engine::KeyValueStore& store, const Folder& folder) {
  std::vector<double> save;
  std::vector<double> yardstick;
  int level = 0;
  for (auto _ : state) {
    yardstick.push_back(FlushedWrite(folder.Path() / "yardstick"));
    save.push_back(ClaimSave(store, ++level));
    state.SetIterationTime(save.back() / 1e6);
  }
  Report(state, save, yardstick);
}

void SaveOfAClaim(benchmark::State& state) {
  const Folder folder;
  Engine::SavingStore store(std::make_unique<Engine::SqliteStore>(folder.Path() / "huedrop.db"),
                            Engine::SavingStore::Writes::Saved);
  MeasureSaves(state, store, folder);
}
BENCHMARK(SaveOfAClaim)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

void SaveOfAClaimWhileAnotherProgramHoldsTheStore(benchmark::State& state) {
  const Folder folder;
  const fs::path file = folder.Path() / "huedrop.db";
  Engine::SavingStore store(std::make_unique<Engine::SqliteStore>(file), Engine::SavingStore::Writes::Saved);
  const Engine::SqliteStore other(file);
  sqlite3_exec(other.Connection(), "BEGIN IMMEDIATE; INSERT INTO key_values(key, int_value) VALUES('other', 1);",
               nullptr, nullptr, nullptr);
  MeasureSaves(state, store, folder);
  state.counters["kept_unsaved"] = store.SavesFailing() ? 1 : 0;
  sqlite3_exec(other.Connection(), "ROLLBACK;", nullptr, nullptr, nullptr);
}
BENCHMARK(SaveOfAClaimWhileAnotherProgramHoldsTheStore)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
