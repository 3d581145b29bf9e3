#pragma once
// Shared set-up of the board tests: a fresh world, store and singletons, the game's tables with
// the few extra piece rows of tests/board/data, the board components registered and a
// GameController holding the picture lists. WriteLevel writes a level file from layer rows
// (top row first, one cell string per cell, separated by spaces) into this test's own resource
// root; Build builds the game scene and runs its first frame, in which the frame loop loads the
// level and builds the board. Header only: the obstacles tests use it too.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardArt.h"
#include "board/BoardTables.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "board/GribSpawner.h"
#include "board/RegisterBoardComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"

class CandyObj;

class BoardTest : public ::testing::Test {
 protected:
  // Layer rows by layer name ("sub", "top", "obj", "ice", "transfer", "barrier"); a layer left
  // out is all empty cells ("X#@#0#@#" for "sub": plain cells).
  using Layers = std::map<std::string, std::vector<std::string>>;

  void SetUp() override;
  void TearDown() override;

  // Writes "Data/level/lv<level>" of `width` x `height` cells; `target` is its goal list.
  void WriteLevel(int level, int width, int height, const Layers& layers,
                  const std::string& spawn = R"({"A": 1, "B": 1, "C": 1, "D": 1})",
                  const std::string& target = R"([{"A": 10}])");
  // Loads the level in the board: true when the load and the build went through. Without the
  // move test (moveTest false) the scene loses its removal step before the first frame, so a
  // start board that holds no move is accepted: for tiny fixture boards about one piece or cell.
  bool Build(int level, bool moveTest = true);
  // Steps one headless frame.
  static void Frame();
  // The piece on [row, col] (null for none).
  static CandyObj* Piece(int row, int col);

 private:
  std::filesystem::path temp_;
};

namespace board_test {

inline void ResetStatics() {
  DataManager::ResetInstanceForTests();
  LevelManager::ResetInstanceForTests();
  DataManager::iSelectNowLv = 1;
  LevelManager::isNetLoadOver = false;
  LevelManager::iNowMove = 0;
  PassLevel::action.reset();
  PassLevel::isWinFlag = false;
  GribSpawner::spawn.reset();
  TopSpawner::spawn.reset();
  CandySpawner::spawn.reset();
  GameController::Instance.reset();
  BoardArt::ClearCache();
  BoardTables::ResetLog();
}

inline std::string Layer(const std::vector<std::string>& rows, int width, int height,
                         const std::string& empty) {
  std::string out = "[";
  for (int i = 0; i < height; ++i) {
    std::vector<std::string> cells;
    if (size_t(i) < rows.size()) {
      std::istringstream in(rows[size_t(i)]);
      for (std::string c; in >> c;) cells.push_back(c);
    }
    out += i ? ", [" : "[";
    for (int j = 0; j < width; ++j) {
      out += j ? ", \"" : "\"";
      out += size_t(j) < cells.size() ? cells[size_t(j)] : empty;
      out += "\"";
    }
    out += "]";
  }
  return out + "]";
}

}  // namespace board_test

inline void BoardTest::SetUp() {
  engine::World::Reset();
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Random::Seed(7);
  board_test::ResetStatics();
  std::string tmpl = (std::filesystem::temp_directory_path() / "fruvelle-board-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  temp_ = tmpl;
  std::filesystem::create_directories(temp_ / "store");
  std::filesystem::create_directories(temp_ / "assets" / "Data" / "level");
  engine::Prefs::Open((temp_ / "store").string());
  engine::Resources::AddRoot(FRUVELLE_TEST_DATA);
  engine::Resources::AddRoot((temp_ / "assets").string());
  engine::SkeletonData::ClearCache();

  DataManager& dm = DataManager::Instance();
  const std::pair<ConfigTable*, const char*> tables[] = {
      {&dm.dDataGameSub, "GameSub"}, {&dm.dDataGameObj, "GameObj"},
      {&dm.dDataGameTop, "GameTop"}, {&dm.dDataGameBarrier, "GameBarrier"},
      {&dm.dDataIce, "Ice"},         {&dm.dDataGameTransfer, "GameTransfer"}};
  for (const auto& [table, name] : tables) *table = dm.LoadData("", name, false, "");
  // Six test kinds of the table types 29 to 34, which the game's table does not use.
  std::string pieces = engine::Resources::LoadText("Data/GameObj");
  while (!pieces.empty() && (pieces.back() == '\n' || pieces.back() == '\r')) pieces.pop_back();
  for (int t = 29; t <= 34; ++t)
    pieces += "\nT" + std::to_string(t) + "," + std::to_string(t) + ",,1,N,,,Y,Y,Y,Y,Y,N,Y,N,,Y,";
  dm.dDataGameObj = dm.LoadData("", "GameObj", true, pieces);
  dm.initKeyCache();
  dm.isLoad = false;

  RegisterBoardComponents();
  engine::GameObject::Create("GameController")->AddComponent<GameController>();
  engine::Log::Clear();
}

inline void BoardTest::TearDown() {
  engine::World::Reset();
  engine::Resources::ResetRoots();
  engine::Resources::ClearCache();
  engine::SkeletonData::ClearCache();
  engine::Prefs::Close();
  board_test::ResetStatics();
  std::error_code ec;
  std::filesystem::remove_all(temp_, ec);
}

inline void BoardTest::WriteLevel(int level, int width, int height, const Layers& layers,
                                  const std::string& spawn, const std::string& target) {
  auto layer = [&](const char* name, const char* empty) {
    auto it = layers.find(name);
    return board_test::Layer(it == layers.end() ? std::vector<std::string>{} : it->second, width,
                             height, empty);
  };
  std::ofstream out(temp_ / "assets" / "Data" / "level" / ("lv" + std::to_string(level) + ".txt"));
  out << R"({"name": ")" << level << R"(", "Objective": {"levelTpye": 1, "imove": 20,)"
      << R"( "target": )" << target << R"(, "targetPeople": {"1": "cow"}},)"
      << R"( "levelMasteryScore1": 1000, "levelMasteryScore2": 2000, "levelMasteryScore3": 3000,)"
      << R"( "gemSpawnChance": )" << spawn << R"(, "board": {"visibleSize": {"width": )" << width
      << R"(, "height": )" << height << "}"
      << R"(, "sub": )" << layer("sub", "X#@#0#@#") << R"(, "top": )" << layer("top", "@#0#0#")
      << R"(, "obj": )" << layer("obj", "@#@#0#@#") << R"(, "ice": )" << layer("ice", "X#0#N#")
      << R"(, "transfer": )" << layer("transfer", "N#0#") << R"(, "barrier": )"
      << layer("barrier", "N#0#") << "}}";
}

inline bool BoardTest::Build(int level, bool moveTest) {
  DataManager::iSelectNowLv = level;
  GameScene::Build();
  if (!moveTest)
    if (RemoveControlle* rc = RemoveControlle::Controlle.get()) engine::DestroyImmediate(rc);
  // The frame loop loads the level when the scene starts and builds the board at the end of
  // that first frame.
  for (int i = 0; i < 3 && !(GameLogic::action && GameLogic::action->StartUpDone()); ++i) Frame();
  return LevelManager::Instance().loadError.empty() && GribSpawner::spawn && CandySpawner::spawn &&
         !CandySpawner::spawn->CandyObjArray.empty();
}

inline void BoardTest::Frame() {
  engine::World::StepHeadless();
}

inline CandyObj* BoardTest::Piece(int row, int col) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  return spawner ? spawner->PieceAt(row, col) : nullptr;
}
