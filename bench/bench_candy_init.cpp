// The start board of a 9 x 9 level with the six plain colours. Target: CandyInit, as the level
// start calls it until a plan holds, under 50 us (median).
//
//   BM_CandyInit        the whole start board: the plan (draws with their line tests, the move
//                       test) and the 81 piece objects, taken from the spawner's pool of
//                       pieces that left the board (pooled:1) or made from the piece template
//                       (pooled:0, as the first board of a scene is)
//   BM_PiecesIntoPool   the other half of reuse: the 81 pieces of a board leaving it into the
//                       pool, with the end of the frame that retires them and puts each back
//                       as its template made it
//   BM_PlanStartBoard   the plan alone: the 81 draws and the move finder on the planned keys
//   BM_MoveFinder       one move search over the finished board on screen
//
// The move search on a dead 9 x 9 board of six colours (no move anywhere, so every cell and
// pattern is tried). Target: CheckStalemate under 1 us (median).
//
//   BM_CheckStalemateDeadBoard  the whole call: the board read into its picture, then the scan
//   BM_MoveSearchDeadBoard      the search alone over the picture (its bit planes made once)
//   BM_MoveScanDeadBoard        the cell-by-cell scan that the bit planes stand in for
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "board/RegisterBoardComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "level/LevelManager.h"
#include "match/MoveSearch.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"

namespace {

constexpr int kSize = 9;

// A level of plain cells and no fixed pieces, in the level file's format.
std::string LevelText() {
  auto layer = [](const char* cell) {
    std::string out = "[";
    for (int r = 0; r < kSize; ++r) {
      out += r ? ", [" : "[";
      for (int c = 0; c < kSize; ++c) out += std::string(c ? ", \"" : "\"") + cell + "\"";
      out += "]";
    }
    return out + "]";
  };
  return std::string(R"({"name": "bench", "Objective": {"levelTpye": 1, "imove": 20,)") +
         R"( "target": [{"A": 10}], "targetPeople": {"1": "cow"}},)" +
         R"( "levelMasteryScore1": 1000, "levelMasteryScore2": 2000, "levelMasteryScore3": 3000,)" +
         R"( "gemSpawnChance": {"A": 1, "B": 1, "C": 1, "D": 1, "E": 1, "F": 1},)" +
         R"( "board": {"visibleSize": {"width": 9, "height": 9}, "sub": )" + layer("X#@#0#@#") +
         R"(, "top": )" + layer("@#0#0#") + R"(, "obj": )" + layer("@#@#0#@#") + R"(, "ice": )" +
         layer("X#0#N#") + R"(, "transfer": )" + layer("N#0#") + R"(, "barrier": )" +
         layer("N#0#") + "}}";
}

// The board of the game scene with its spawners and a move finder, the level loaded and the
// cell and top layers built. Made once for the whole program.
CandySpawner* Board() {
  static CandySpawner* spawner = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetEcho(false);
    engine::Prefs::OpenInMemory();
    DataManager& dm = DataManager::Instance();
    dm.LocalStaticLoadData();
    RegisterBoardComponents();
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
    engine::GameObject::Create("RemoveControlle")->AddComponent<RemoveControlle>();
    engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Board/GameBoard"));
    DataManager::iSelectNowLv = 200;
    if (!LevelManager::Instance().LoadLevelData(true, LevelText())) return (CandySpawner*)nullptr;
    if (!GribSpawner::spawn || !TopSpawner::spawn || !CandySpawner::spawn)
      return (CandySpawner*)nullptr;
    GribSpawner::spawn->GribInit();
    TopSpawner::spawn->TopInit();
    return CandySpawner::spawn.get();
  }();
  return spawner;
}

// Takes the pieces of the last board off as a finished removal does (into the spawner's pool,
// at the end of the frame), or with `destroy` frees them, so the next board makes new ones.
void ClearPieces(CandySpawner& s, bool destroy = false) {
  for (int r = 0; r < s.CandyObjArray.height(); ++r)
    for (int c = 0; c < s.CandyObjArray.width(); ++c)
      if (CandyObj* p = s.PieceAt(r, c)) {
        if (destroy) {
          engine::DestroyImmediate(p->gameObject());
        } else {
          p->RemoveFromList(r, c);
          p->DespawnCandy();
        }
      }
  engine::World::ProcessDestroys();
}

// state.range(0): 1 the pieces come from the pool, 0 every piece is made from the template.
void BM_CandyInit(benchmark::State& state) {
  CandySpawner* s = Board();
  if (!s) {
    state.SkipWithError("the bench level did not load");
    return;
  }
  const bool pooled = state.range(0) != 0;
  if (!pooled && s->PooledCount() > 0) {
    state.SkipWithError("the pool is not empty");
    return;
  }
  engine::Random::Seed(1);
  int64_t calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A frame passes between two boards in the game (the last board's pieces wake), then the
    // pieces leave.
    engine::World::StepHeadless();
    ClearPieces(*s, !pooled);
    state.ResumeTiming();
    for (int i = 0; i < 1001; ++i) {
      ++calls;
      if (!s->CandyInit()) break;
    }
  }
  state.counters["calls"] = benchmark::Counter(double(calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CandyInit)
    ->ArgName("pooled")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_PiecesIntoPool(benchmark::State& state) {
  CandySpawner* s = Board();
  if (!s) {
    state.SkipWithError("the bench level did not load");
    return;
  }
  engine::Random::Seed(5);
  ClearPieces(*s);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 1001 && s->CandyInit(); ++i) {
    }
    engine::World::StepHeadless();
    state.ResumeTiming();
    ClearPieces(*s);
  }
  state.counters["pooled"] = double(s->PooledCount());
}
BENCHMARK(BM_PiecesIntoPool)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_PlanStartBoard(benchmark::State& state) {
  CandySpawner* s = Board();
  if (!s) {
    state.SkipWithError("the bench level did not load");
    return;
  }
  RemoveControlle* finder = RemoveControlle::Controlle.get();
  engine::Random::Seed(2);
  for (auto _ : state) {
    s->b_CandyObjArray = true;
    s->_CandyObjArray = BoardGrid<std::string>(kSize, kSize);
    s->_CandySkillObjArray = BoardGrid<int>(kSize, kSize);
    for (int r = 0; r < kSize; ++r)
      for (int c = 0; c < kSize; ++c) s->CandyInstantiate(r, c, "", -1, "0");
    benchmark::DoNotOptimize(finder->CheckStalemate(false, false, false));
  }
  s->b_CandyObjArray = false;
}
BENCHMARK(BM_PlanStartBoard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_MoveFinder(benchmark::State& state) {
  CandySpawner* s = Board();
  if (!s) {
    state.SkipWithError("the bench level did not load");
    return;
  }
  engine::Random::Seed(3);
  ClearPieces(*s);
  for (int i = 0; i < 1001 && s->CandyInit(); ++i) {
  }
  RemoveControlle* finder = RemoveControlle::Controlle.get();
  for (auto _ : state) benchmark::DoNotOptimize(finder->CheckStalemate(false, false, false));
}
BENCHMARK(BM_MoveFinder)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// Deals the dead board onto the pieces on screen: colour (row + 2 x column) mod 6 makes no line
// and leaves no move.
bool DealDeadBoard(CandySpawner& s) {
  engine::Random::Seed(4);
  ClearPieces(s);
  for (int i = 0; i < 1001 && s.CandyInit(); ++i) {
  }
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c) {
      CandyObj* p = s.PieceAt(r, c);
      if (!p) return false;
      p->InitCandyObj(r, c, std::string(1, char('A' + (r + 2 * c) % 6)), -1, "0");
    }
  return !RemoveControlle::Controlle->CheckStalemate(false, false, false);
}

void BM_CheckStalemateDeadBoard(benchmark::State& state) {
  CandySpawner* s = Board();
  if (!s || !DealDeadBoard(*s)) {
    state.SkipWithError("the dead bench board could not be dealt");
    return;
  }
  RemoveControlle* finder = RemoveControlle::Controlle.get();
  for (auto _ : state) benchmark::DoNotOptimize(finder->CheckStalemate(false, false, false));
}
BENCHMARK(BM_CheckStalemateDeadBoard)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_MoveSearchDeadBoard(benchmark::State& state) {
  CandySpawner* s = Board();
  if (!s || !DealDeadBoard(*s)) {
    state.SkipWithError("the dead bench board could not be dealt");
    return;
  }
  MoveBoard board;
  RemoveControlle::ReadMoveBoard(board);
  for (auto _ : state) benchmark::DoNotOptimize(MoveSearch::FindMove(board, false, false, false));
}
BENCHMARK(BM_MoveSearchDeadBoard)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_MoveScanDeadBoard(benchmark::State& state) {
  CandySpawner* s = Board();
  if (!s || !DealDeadBoard(*s)) {
    state.SkipWithError("the dead bench board could not be dealt");
    return;
  }
  MoveBoard board;
  RemoveControlle::ReadMoveBoard(board);
  for (auto _ : state)
    benchmark::DoNotOptimize(MoveSearch::FindMoveByScan(board, false, false, false));
}
BENCHMARK(BM_MoveScanDeadBoard)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
