// The playtest's pace: whole games of fruvelle-playtest's greedy and random players, each in a
// process of its own as the playtest runs them, on a spread of levels.
// Target: at least 2,000 accepted moves a second a core, cascades included.
//
//   BM_PlaytestGames/greedy/4   the default clock speed (4)
//   BM_PlaytestGames/greedy/1   the game's own pace
//   BM_PlaytestGames/random/4
//
// "moves/s/core" is the accepted moves over the CPU time of the games' processes (start-up,
// level load and play) and of the runner's one reading of the resources before the first fork,
// as the playtest runs them; "cascades/move" the cascade passes after each move.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Playtest.h"

namespace {

constexpr int kLevels[] = {5, 23, 48, 96, 150, 233, 318, 402, 517, 611};

struct Played {
  PlaytestGame game;
  double cpuSeconds = 0;
};

Played PlayInChild(int level, int seed, const PlaytestOptions& options) {
  Played out;
  int fds[2];
  if (pipe(fds) != 0) return out;
  const std::string store =
      (std::filesystem::temp_directory_path() /
       ("fruvelle-bench-playtest-" + std::to_string(getpid()) + "-" + std::to_string(level)))
          .string();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    PlaytestGame g = PlayPlaytestGame(level, seed, options, store);
    const std::string line = PlaytestGameJson(g).dump() + "\n";
    if (write(fds[1], line.data(), line.size()) < 0) _exit(1);
    std::error_code ec;
    std::filesystem::remove_all(store, ec);
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  out.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  PlaytestGameFromJson(nlohmann::ordered_json::parse(text, nullptr, false), out.game);
  return out;
}

void BM_PlaytestGames(benchmark::State& state, PlaytestPolicy policy) {
  PlaytestOptions options;
  options.policy = policy;
  options.speed = float(state.range(0));
  long moves = 0, cascades = 0;
  double cpu = 0;
  {
    auto self = [] {
      rusage u{};
      getrusage(RUSAGE_SELF, &u);
      return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
             double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    const double before = self();
    WarmPlaytestCaches(options);  // once a process, as fruvelle-playtest does before its games
    cpu += self() - before;
  }
  int seed = 1;
  for (auto _ : state) {
    for (int level : kLevels) {
      const Played p = PlayInChild(level, seed, options);
      moves += p.game.movesUsed;
      cascades += p.game.cascades;
      cpu += p.cpuSeconds;
    }
    ++seed;
  }
  state.counters["moves/s/core"] = cpu > 0 ? double(moves) / cpu : 0;
  state.counters["cascades/move"] = moves ? double(cascades) / double(moves) : 0;
  state.counters["moves"] = double(moves);
  state.counters["cpu s"] = cpu;
}
BENCHMARK_CAPTURE(BM_PlaytestGames, greedy, PlaytestPolicy::Greedy)
    ->Arg(4)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PlaytestGames, random, PlaytestPolicy::Random)
    ->Arg(4)
    ->Unit(benchmark::kSecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
