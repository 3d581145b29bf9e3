// Start-up: from process start to the first frame of the start scene, with the configuration
// file, all 32 tables and the language loaded. Target: under 150 ms for the whole process.
//
//   BM_DriverFirstFrame   fruvelle-driver started as a process that runs "frames 1" and quits
//                         (process start, SDL headless, the start scene, its first frame)
//   BM_BootStartScene     the same in this process: headless back end, start scene, one frame;
//                         every run starts with an empty resource cache (pictures, sprite
//                         lists and templates are found and read again), as a new process
//                         does, though the files stay in the system's file cache
//   BM_LoadTables         the configuration file and the 32 tables alone
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "foundation/GameControllerStart.h"
#include "foundation/SceneManager.h"
#include "foundation/StartScene.h"

namespace fs = std::filesystem;

namespace {

fs::path DriverPath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "fruvelle-driver";
}

void BM_DriverFirstFrame(benchmark::State& state) {
  const fs::path driver = DriverPath();
  if (!fs::exists(driver)) {
    state.SkipWithError(("no driver at " + driver.string()).c_str());
    return;
  }
  const std::string command =
      "printf 'frames 1\\nlang LOADINGTEXT\\nquit\\n' | "
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
      driver.string() + "' > /dev/null 2>&1";
  for (auto _ : state) {
    int rc = std::system(command.c_str());
    if (rc != 0) {
      state.SkipWithError("the driver failed");
      return;
    }
  }
}
BENCHMARK(BM_DriverFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_BootStartScene(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEcho(false);
  engine::Prefs::OpenInMemory();
  engine::App::SetStartup([] {
    RegisterGameScenes();
    return std::string(kStartSceneName);
  });
  for (auto _ : state) {
    DataManager::ResetInstanceForTests();
    SceneManager::ResetInstanceForTests();
    engine::Resources::ClearCache();
    if (!engine::App::StartHeadless() || engine::App::RunHeadlessFrames(1) != 1 ||
        GameControllerStart::StartupFailed()) {
      state.SkipWithError("the start scene did not run");
      return;
    }
    engine::App::Shutdown();
    engine::Log::Clear();
  }
}
BENCHMARK(BM_BootStartScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadTables(benchmark::State& state) {
  engine::Log::SetEcho(false);
  for (auto _ : state) {
    DataManager::ResetInstanceForTests();
    DataManager::Instance().LocalStaticLoadData();
    benchmark::DoNotOptimize(DataManager::Instance().htDataCache.size());
  }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
