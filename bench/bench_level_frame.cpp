// One frame of a level in the headless game, update only (drawing switched off): the frame
// loop's busy scan and input gate, the 0.05 s tick with its drop pass and removal step (one
// frame in three), the level rules, the characters' skeletons, tweens and routines.
// Target: under 0.3 ms a frame.
//
//   BM_LevelFrame/<level>   the game booted as the driver boots it (start scene, first launch),
//                           then the level's scene, run for 3 s so the start banner and the
//                           characters' entrances are over; then frames stepped one at a time
//                           on the board at rest. Level 1 is 7 x 7; 10 and 50 are 9 x 9 (50
//                           with holes, floor tiles and blockers).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "foundation/GameControllerStart.h"
#include "foundation/StartScene.h"
#include "hud/RegisterHudComponents.h"
#include "level/RegisterLevelComponents.h"
#include "level_panels/RegisterLevelPanelComponents.h"
#include "map/MapController.h"
#include "match/RegisterMatchComponents.h"
#include "ui/RegisterPanelComponents.h"

namespace {

constexpr int kBootFrames = 1200;
constexpr int kSettleFrames = 180;

// Boots the game headless, as the driver does, and leaves it on the start scene's successor.
bool Boot() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEcho(false);
  engine::Prefs::OpenInMemory();
  engine::App::SetStartup([] {
    RegisterLevelComponents();
    RegisterPanelComponents();
    RegisterMatchComponents();
    RegisterHudComponents();
    RegisterLevelPanelComponents();
    RegisterGameScenes();
    RegisterGameScene();
    MapController::Register();
    return std::string(kStartSceneName);
  });
  if (!engine::App::StartHeadless()) return false;
  for (int i = 0; i < kBootFrames && engine::Scenes::activeSceneName() == kStartSceneName; ++i)
    engine::App::RunHeadlessFrames(1);
  return !GameControllerStart::StartupFailed() &&
         engine::Scenes::activeSceneName() != kStartSceneName;
}

void BM_LevelFrame(benchmark::State& state) {
  static const bool booted = Boot();
  if (!booted) {
    state.SkipWithError("the game did not boot");
    return;
  }
  engine::World::SetPhaseHook(engine::FramePhase::Draw, [] { engine::Graphics::DrawFrame(); });
  DataManager::iSelectNowLv = int(state.range(0));
  engine::Scenes::Load("GameScene");
  engine::App::RunHeadlessFrames(kSettleFrames);
  GameLogic* logic = GameLogic::action.get();
  if (!logic || !logic->StartUpDone() || !CandySpawner::spawn) {
    state.SkipWithError("the level did not build its board");
    return;
  }
  engine::World::SetPhaseHook(engine::FramePhase::Draw, nullptr);
  const GameLogic::StepCounts before = logic->Counts();
  for (auto _ : state) engine::World::StepHeadless();
  const GameLogic::StepCounts& after = logic->Counts();
  state.counters["ticks"] = benchmark::Counter(double(after.dropPasses - before.dropPasses),
                                               benchmark::Counter::kAvgIterations);
  state.counters["inputOpen"] = benchmark::Counter(double(after.inputFrames - before.inputFrames),
                                                   benchmark::Counter::kAvgIterations);
  engine::World::SetPhaseHook(engine::FramePhase::Draw, [] { engine::Graphics::DrawFrame(); });
  engine::Log::Clear();
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
