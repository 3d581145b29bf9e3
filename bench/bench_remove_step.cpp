// One removal-step tick (RemoveControlle::CheckRemove) on a full 9 x 9 board, as the frame loop
// runs it 20 times a second. Target: median under 20 us.
//
//   BM_RemoveStepBusyBoard   a seeded start board of six colours (no line, so nothing fires
//                            and every tick sees the same board) with two columns falling: the
//                            settle scan finds busy pieces, every same-colour group of three or
//                            more (bends, squares) is flood-filled and its shape values taken
//   BM_RemoveStepQuietBoard  the same board at rest (the dead-board test is asked for too)
//   BM_RemoveStepWaitingLines the busy board with four lines of three resting pieces that run
//                            into a falling piece: their runs are taken for every member each
//                            tick
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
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
#include "match/EffectSpawner.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSize = 9;
constexpr int kLevel = 990;

// A 9 x 9 level of plain cells whose pieces are all drawn from the six colours.
void WriteLevel(const fs::path& root) {
  fs::create_directories(root / "Data" / "level");
  auto layer = [](const char* cell) {
    std::string out = "[";
    for (int r = 0; r < kSize; ++r) {
      out += r ? ", [" : "[";
      for (int c = 0; c < kSize; ++c) out += std::string(c ? ", \"" : "\"") + cell + "\"";
      out += "]";
    }
    return out + "]";
  };
  std::ofstream out(root / "Data" / "level" / ("lv" + std::to_string(kLevel) + ".txt"));
  out << R"({"name": ")" << kLevel << R"(", "Objective": {"levelTpye": 1, "imove": 20,)"
      << R"( "target": [{"A": 10}], "targetPeople": {"1": "cow"}},)"
      << R"( "levelMasteryScore1": 1000, "levelMasteryScore2": 2000, "levelMasteryScore3": 3000,)"
      << R"( "gemSpawnChance": {"A": 1, "B": 1, "C": 1, "D": 1, "E": 1, "F": 1},)"
      << R"( "board": {"visibleSize": {"width": 9, "height": 9})"
      << R"(, "sub": )" << layer("X#@#0#@#") << R"(, "top": )" << layer("@#0#0#") << R"(, "obj": )"
      << layer("@#@#0#@#") << R"(, "ice": )" << layer("X#0#N#") << R"(, "transfer": )"
      << layer("N#0#") << R"(, "barrier": )" << layer("N#0#") << "}}";
}

// The board with its removal step; built once per benchmark.
class Board {
 public:
  bool Build() {
    engine::World::Reset();
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return false;
    root_ = tmpl;
    WriteLevel(root_);
    engine::Prefs::OpenInMemory();
    engine::Resources::AddRoot(root_.string());
    DataManager::ResetInstanceForTests();
    LevelManager::ResetInstanceForTests();
    DataManager& dm = DataManager::Instance();
    const std::pair<ConfigTable*, const char*> tables[] = {
        {&dm.dDataGameSub, "GameSub"}, {&dm.dDataGameObj, "GameObj"},
        {&dm.dDataGameTop, "GameTop"}, {&dm.dDataGameBarrier, "GameBarrier"},
        {&dm.dDataIce, "Ice"},         {&dm.dDataGameTransfer, "GameTransfer"}};
    for (const auto& [table, name] : tables) *table = dm.LoadData("", name, false, "");
    dm.initKeyCache();
    dm.isLoad = false;
    RegisterBoardComponents();
    engine::GameObject::Create("GameController")->AddComponent<GameController>();

    DataManager::iSelectNowLv = kLevel;
    if (!LevelManager::Instance().LoadLevelData(false, "")) return false;
    if (!engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Board/GameBoard")))
      return false;
    if (!GribSpawner::spawn || !TopSpawner::spawn || !CandySpawner::spawn) return false;
    GribSpawner::spawn->GribInit();
    TopSpawner::spawn->TopInit();
    if (CandySpawner::spawn->CandyInit()) return false;
    rc_ = engine::GameObject::Create("RemoveControlle")->AddComponent<RemoveControlle>();
    engine::GameObject::Create("EffectSpawner")->AddComponent<EffectSpawner>();
    GameLogic* logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
    logic->SetEnabled(false);
    GameLogic::action = logic;
    return true;
  }
  ~Board() {
    engine::World::Reset();
    engine::Resources::ResetRoots();
    engine::Resources::ClearCache();
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  static CandyObj* At(int row, int col) { return CandySpawner::spawn->PieceAt(row, col); }
  static void Fall(int col) {
    for (int row = 0; row < kSize; ++row) At(row, col)->candy.State = CandyState::MOVE;
  }
  // Gives [row, col] the kind number `type` (its key stays one that forms lines); kinds no
  // drawn piece has keep the painted shapes apart from the random board.
  static void Paint(int row, int col, int type) { At(row, col)->candy.CandyType = type; }

  // Whether the tick left every piece as it was (nothing marked or fired).
  static bool Unchanged() {
    for (int row = 0; row < kSize; ++row)
      for (int col = 0; col < kSize; ++col) {
        const CandyState s = At(row, col)->candy.State;
        if (s != CandyState::NONE && s != CandyState::MOVE) return false;
      }
    return true;
  }

  RemoveControlle* rc_ = nullptr;

 private:
  fs::path root_;
};

void Run(benchmark::State& state, Board& board) {
  board.rc_->CheckRemove();
  if (!Board::Unchanged()) {
    state.SkipWithError("the board resolved a group; the benchmark needs a stable board");
    return;
  }
  for (auto _ : state) board.rc_->CheckRemove();
}

void BM_RemoveStepBusyBoard(benchmark::State& state) {
  Board board;
  if (!board.Build()) {
    state.SkipWithError("the board did not build");
    return;
  }
  Board::Fall(2);
  Board::Fall(6);
  Run(state, board);
}
BENCHMARK(BM_RemoveStepBusyBoard)->Unit(benchmark::kMicrosecond);

void BM_RemoveStepQuietBoard(benchmark::State& state) {
  Board board;
  if (!board.Build()) {
    state.SkipWithError("the board did not build");
    return;
  }
  Run(state, board);
}
BENCHMARK(BM_RemoveStepQuietBoard)->Unit(benchmark::kMicrosecond);

void BM_RemoveStepWaitingLines(benchmark::State& state) {
  Board board;
  if (!board.Build()) {
    state.SkipWithError("the board did not build");
    return;
  }
  Board::Fall(2);
  Board::Fall(6);
  // Lines that run into the falling columns: they wait, member by member, every tick.
  for (int row : {1, 4, 7})
    for (int col = 3; col < 7; ++col) Board::Paint(row, col, 30 + row);
  for (int row = 2; row < 6; ++row) Board::Paint(row, 0, 40);
  Board::At(5, 0)->candy.State = CandyState::MOVE;
  Run(state, board);
}
BENCHMARK(BM_RemoveStepWaitingLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
