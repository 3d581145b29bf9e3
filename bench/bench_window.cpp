// The window game as a player starts it: a new process every run, on the X server of $DISPLAY
// (run it under a virtual one: xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/
// bench_window). Every run gets a fresh data folder, so it is a first launch, which goes
// straight from the start scene to level 1. The game writes the moment it first shows a
// picture of each scene (FRUVELLE_FRAME_LOG, on the monotonic clock).
//
//   BM_ColdStart     process start (just before fork) to the first picture shown, in ms, as
//                    the iteration time; the counter "level1_ms" to the first picture of
//                    level 1. Targets: under 100 ms and under 250 ms.
//   BM_IdleLevel     level 1 left alone (4 s after its first picture, the start banner gone)
//                    for 10 s: "cpu_%" of one core, all threads; "rss_MB", the resident memory
//                    at the end. Targets: under 5 % and under 60 MB.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

int64_t MonotonicUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

fs::path GamePath() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "fruvelle";
}

struct Game {
  pid_t pid = -1;
  int64_t startUs = 0;
  fs::path dir, log;

  bool Start() {
    char tmpl[] = "/tmp/fruvelle-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    dir = tmpl;
    log = dir / "frames.log";
    const std::string exe = GamePath().string();
    startUs = MonotonicUs();
    pid = fork();
    if (pid == 0) {
      setenv("XDG_DATA_HOME", dir.c_str(), 1);
      setenv("FRUVELLE_FRAME_LOG", log.c_str(), 1);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid > 0;
  }
  // Microseconds from the process start to the first picture of `scene`; -1 on a timeout.
  int64_t WaitFor(const std::string& scene, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      std::ifstream in(log);
      std::string line;
      while (std::getline(in, line)) {
        std::istringstream words(line);
        long long us = 0;
        std::string name;
        if (words >> us >> name && name == scene) return us - startUs;
      }
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return -1;
  }
  // CPU time of every thread so far, in seconds.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string f;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
      if (i == 14) utime = std::stoll(f);
      if (i == 15) stime = std::stoll(f);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
  }
  double ResidentMB() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
      if (key == "VmRSS:") {
        double kb = 0;
        in >> kb;
        return kb / 1024;
      }
      in.ignore(1 << 20, '\n');
    }
    return 0;
  }
  ~Game() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

bool Ready(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return false;
  }
  if (!fs::exists(GamePath())) {
    state.SkipWithError("no fruvelle program beside bench/");
    return false;
  }
  return true;
}

void BM_ColdStart(benchmark::State& state) {
  if (!Ready(state)) return;
  double levelMs = 0;
  int runs = 0;
  for (auto _ : state) {
    Game game;
    if (!game.Start()) {
      state.SkipWithError("could not start the game");
      return;
    }
    const int64_t first = game.WaitFor("StartGame", 20);
    const int64_t level = game.WaitFor("GameScene", 30);
    if (first < 0 || level < 0) {
      state.SkipWithError("the game showed no start scene or no level 1");
      return;
    }
    state.SetIterationTime(double(first) / 1e6);
    levelMs += double(level) / 1000;
    ++runs;
  }
  state.counters["level1_ms"] = runs ? levelMs / runs : 0;
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_IdleLevel(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    Game game;
    if (!game.Start() || game.WaitFor("GameScene", 30) < 0) {
      state.SkipWithError("the game showed no level 1");
      return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const double cpu0 = game.CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double cpu1 = game.CpuSeconds();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["cpu_%"] = 100 * (cpu1 - cpu0) / wall;
    state.counters["rss_MB"] = game.ResidentMB();
  }
}
BENCHMARK(BM_IdleLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
