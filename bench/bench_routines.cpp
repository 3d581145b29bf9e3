// Frames with many timed routines waiting: the cost of the routine step per frame.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace {

class Host : public engine::Component {};

engine::Routine Sleeper(double seconds, long* wakes) {
  for (;;) {
    co_await engine::Wait(seconds);
    ++*wakes;
  }
}

// 10,000 routines each waiting a long time: a frame only checks them.
void BM_TenThousandWaitingRoutines(benchmark::State& state) {
  engine::World::Reset();
  engine::Log::SetEcho(false);
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  long wakes = 0;
  for (int i = 0; i < 10000; ++i) host->StartRoutine(Sleeper(3600.0, &wakes));
  for (auto _ : state) engine::World::StepHeadless();
  benchmark::DoNotOptimize(wakes);
  engine::World::Reset();
}
BENCHMARK(BM_TenThousandWaitingRoutines)->Unit(benchmark::kMicrosecond);

// 10,000 routines polling every 0.05 s, as the game's gates do: about a third wake each frame.
void BM_TenThousandPollingRoutines(benchmark::State& state) {
  engine::World::Reset();
  engine::Log::SetEcho(false);
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  long wakes = 0;
  for (int i = 0; i < 10000; ++i) host->StartRoutine(Sleeper(0.05, &wakes));
  for (auto _ : state) engine::World::StepHeadless();
  benchmark::DoNotOptimize(wakes);
  engine::World::Reset();
}
BENCHMARK(BM_TenThousandPollingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
