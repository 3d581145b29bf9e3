// Prefs write and read costs on a store in a temporary folder (the same disk as /tmp).
// A write is one committed transaction into the WAL (synchronous=NORMAL); the budget is 0.1 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

using engine::Prefs;

namespace {

// One store for the whole run, removed at exit.
struct BenchStore {
  std::filesystem::path dir;
  BenchStore() {
    char tmpl[] = "/tmp/fruvelle-bench-store-XXXXXX";
    dir = mkdtemp(tmpl);
    engine::Log::SetEcho(true);
    Prefs::Open(dir.string());
    // A store of realistic size: a few hundred level records.
    for (int level = 1; level <= 600; ++level) {
      Prefs::SetInt("DB_LevelStar_" + std::to_string(level), level % 4);
      Prefs::SetInt("DB_LevelScore_" + std::to_string(level), level * 1000);
    }
  }
  ~BenchStore() {
    Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

BenchStore& Store() {
  static BenchStore s;
  return s;
}

std::vector<std::string> Keys(const char* base, int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back(base + std::to_string(i));
  return keys;
}

void BM_SetInt(benchmark::State& state) {
  Store();
  const auto keys = Keys("db_gold_", 64);
  int i = 0;
  for (auto _ : state) {
    Prefs::SetInt(keys[i % keys.size()], i);
    ++i;
  }
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
  Store();
  const auto keys = Keys("DB_Skill_Count_Time_", 16);
  const std::string value(static_cast<size_t>(state.range(0)), 'x');
  int i = 0;
  for (auto _ : state) {
    Prefs::SetString(keys[i % keys.size()], value);
    ++i;
  }
}
BENCHMARK(BM_SetString)->Arg(16)->Arg(1024);

void BM_GetInt(benchmark::State& state) {
  Store();
  const auto keys = Keys("DB_LevelStar_", 600);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Prefs::GetInt(keys[i % keys.size()], 0));
    ++i;
  }
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissing(benchmark::State& state) {
  Store();
  for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt("never written", 5));
}
BENCHMARK(BM_GetIntMissing);

void BM_GetString(benchmark::State& state) {
  Store();
  Prefs::SetString("DB_language", "English");
  for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetString("DB_language", ""));
}
BENCHMARK(BM_GetString);

}  // namespace

BENCHMARK_MAIN();
