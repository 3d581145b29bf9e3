// The start board (planned keys with no drawn line of three and at least one move, fixed,
// forced and empty positions), the keys of new pieces (line tests, refill draws and their
// overrides, the scripted refill queues, the colour-changing draw) and the move finder that
// judges a planned board.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BoardTest.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GameScene.h"
#include "board/GribSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "foundation/DataManager.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"

namespace {

// Keys of a board [row][col], row 0 at the bottom; "" where no piece stands.
using Keys = std::vector<std::vector<std::string>>;

// Keys from rows of tokens, the top row first; "." for no piece.
Keys FromRows(const std::vector<std::string>& rows) {
  Keys keys(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    std::istringstream in(rows[i]);
    for (std::string t; in >> t;) keys[rows.size() - 1 - i].push_back(t == "." ? "" : t);
  }
  return keys;
}

std::string At(const Keys& k, int r, int c) {
  if (r < 0 || c < 0 || size_t(r) >= k.size() || size_t(c) >= k[size_t(r)].size()) return {};
  return k[size_t(r)][size_t(c)];
}

// Whether [r, c] stands in a line of three or more of its key.
bool InLine(const Keys& k, int r, int c) {
  const std::string key = At(k, r, c);
  if (key.empty()) return false;
  auto run = [&](int dr, int dc) {
    int n = 0;
    while (At(k, r + dr * (n + 1), c + dc * (n + 1)) == key) ++n;
    return n;
  };
  return run(0, 1) + run(0, -1) >= 2 || run(1, 0) + run(-1, 0) >= 2;
}

bool HasLine(const Keys& k) {
  for (size_t r = 0; r < k.size(); ++r)
    for (size_t c = 0; c < k[r].size(); ++c)
      if (InLine(k, int(r), int(c))) return true;
  return false;
}

// Whether some swap of two neighbouring pieces puts one of them in a line (every piece here
// can be moved and lines up with its own key).
bool HasMove(Keys k) {
  for (int r = 0; r < int(k.size()); ++r)
    for (int c = 0; c < int(k[size_t(r)].size()); ++c)
      for (auto [r2, c2] : {std::pair{r + 1, c}, std::pair{r, c + 1}}) {
        if (At(k, r, c).empty() || At(k, r2, c2).empty()) continue;
        std::swap(k[size_t(r)][size_t(c)], k[size_t(r2)][size_t(c2)]);
        const bool line = InLine(k, r, c) || InLine(k, r2, c2);
        std::swap(k[size_t(r)][size_t(c)], k[size_t(r2)][size_t(c2)]);
        if (line) return true;
      }
  return false;
}

// The keys of the piece grid on screen.
Keys LiveKeys() {
  const CandySpawner& s = *CandySpawner::spawn;
  Keys k(size_t(s.CandyObjArray.height()),
         std::vector<std::string>(size_t(s.CandyObjArray.width())));
  for (int r = 0; r < s.CandyObjArray.height(); ++r)
    for (int c = 0; c < s.CandyObjArray.width(); ++c)
      if (CandyObj* p = s.PieceAt(r, c)) k[size_t(r)][size_t(c)] = p->candy.Key;
  return k;
}

// Rows of one cell string repeated: `width` cells a row, `height` rows.
std::vector<std::string> Fill(const std::string& cell, int width, int height) {
  std::string row;
  for (int i = 0; i < width; ++i) row += (i ? " " : "") + cell;
  return std::vector<std::string>(size_t(height), row);
}

class CandyInitTest : public BoardTest {
 protected:
  CandySpawner& spawner() { return *CandySpawner::spawn; }
  // The removal step's object, whose move finder judges the planned board.
  static RemoveControlle* AddMoveFinder() {
    return engine::GameObject::Create("RemoveControlle")->AddComponent<RemoveControlle>();
  }
  // Removes the pieces of the current board, so that another CandyInit starts clean, and frees
  // them at once as the end of a frame would (no frame runs here: it would start the level).
  void ClearPieces() {
    for (int r = 0; r < spawner().CandyObjArray.height(); ++r)
      for (int c = 0; c < spawner().CandyObjArray.width(); ++c)
        if (CandyObj* p = spawner().PieceAt(r, c)) engine::DestroyImmediate(p->gameObject());
    engine::World::ProcessDestroys();
  }
  // The level start up to the start board, without the frame loop: the scene, the level file,
  // the cell and top layers. With `moveTest` false the scene's removal step is taken out, so
  // that CandyInit holds the plan to no move test (boards too small to have a move).
  bool PrepareLevel(int level, bool moveTest = true) {
    DataManager::iSelectNowLv = level;
    GameScene::Build();
    if (!LevelManager::Instance().LoadLevelData(false, "")) return false;
    if (!GribSpawner::spawn || !TopSpawner::spawn || !CandySpawner::spawn) return false;
    GribSpawner::spawn->GribInit();
    TopSpawner::spawn->TopInit();
    if (!moveTest)
      if (RemoveControlle* rc = RemoveControlle::Controlle.get()) engine::DestroyImmediate(rc);
    return true;
  }
  // PrepareLevel, then the start board.
  bool Start(int level, bool moveTest = true) {
    return PrepareLevel(level, moveTest) && InitBoard();
  }
  // Calls CandyInit as the level start does, at most 1001 times; true when a board was made.
  bool InitBoard() {
    for (int i = 0; i < 1001; ++i)
      if (!spawner().CandyInit()) return true;
    return false;
  }
  static void SetSpawn(const std::vector<std::string>& keys) {
    auto& list = LevelManager::Instance().gemSpawnChance;
    list.clear();
    for (const std::string& k : keys) list.push_back({k, 1});
  }
};

// ---- start board --------------------------------------------------------------------------

struct StartBoardCase {
  const char* name;
  int seeds;
  int width, height;
  const char* spawn;
  std::vector<std::string> sub;  // rows, the top row first; empty: all plain cells
};

TEST_F(CandyInitTest, StartBoardsHaveNoLineAndAMoveOverManySeeds) {
  const StartBoardCase cases[] = {
      {"9x9 six colours", 60, 9, 9, R"({"A":1,"B":1,"C":1,"D":1,"E":1,"F":1})", {}},
      // Few cells and many colours: most plans have no move and are drawn again.
      {"3x3 six colours", 200, 3, 3, R"({"A":1,"B":1,"C":1,"D":1,"E":1,"F":1})", {}},
      {"4x4 three colours", 60, 4, 4, R"({"A":1,"B":1,"C":1})", {}},
      {"holes and empty starts",
       60,
       5,
       4,
       R"({"A":1,"B":1,"C":1,"D":1})",
       {"X#@#0#@# W#@#0#@# X#@#0#@# K#@#0#@# X#@#0#@#", "", "K#@#0#@# X#@#0#@# E#@#0#@#", ""}},
  };
  int level = 960;
  for (const StartBoardCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLevel(level, c.width, c.height, {{"sub", c.sub}}, c.spawn);
    ASSERT_TRUE(PrepareLevel(level));
    ASSERT_TRUE(RemoveControlle::Controlle);
    ++level;
    for (uint32_t seed = 1; seed <= uint32_t(c.seeds); ++seed) {
      ClearPieces();
      engine::Random::Seed(seed);
      ASSERT_TRUE(InitBoard()) << "seed " << seed;
      EXPECT_FALSE(spawner().b_CandyObjArray);
      const Keys keys = LiveKeys();
      EXPECT_FALSE(HasLine(keys)) << "seed " << seed;
      EXPECT_TRUE(HasMove(keys)) << "seed " << seed;
      // Every cell that is neither a hole nor "K" has its piece.
      for (int r = 0; r < c.height; ++r)
        for (int col = 0; col < c.width; ++col) {
          CellObj* cell = GribSpawner::spawn->CellAt(r, col);
          const bool wanted = cell && cell->cell.Key != "K";
          EXPECT_EQ(!At(keys, r, col).empty(), wanted) << r << "," << col << " seed " << seed;
        }
    }
  }
}

TEST_F(CandyInitTest, AFailedPlanReportsItAndTheNextCallStartsOver) {
  WriteLevel(970, 3, 3, {{"obj", {"", "", "A#@#0#@# A#@#0#@# @#@#0#@#"}}});
  ASSERT_TRUE(Start(970));
  ClearPieces();

  // A position that no key of the list can fill without a line of three.
  SetSpawn({"A"});
  engine::Log::Clear();
  EXPECT_TRUE(spawner().CandyInit());
  EXPECT_TRUE(engine::Log::Contains("create Candy Error 100+"));
  EXPECT_TRUE(spawner().b_CandyObjArray);  // still planning
  EXPECT_EQ(Piece(0, 0), nullptr);         // the failed plan made no piece

  // A plan without a move: the finder's answer on a won level (one entry) counts as none.
  SetSpawn({"A", "B", "C", "D"});
  PassLevel::isWinFlag = true;
  EXPECT_TRUE(spawner().CandyInit());
  EXPECT_TRUE(spawner().b_CandyObjArray);
  EXPECT_EQ(Piece(0, 0), nullptr);

  PassLevel::isWinFlag = false;
  ASSERT_TRUE(InitBoard());
  EXPECT_FALSE(spawner().b_CandyObjArray);
  ASSERT_NE(Piece(0, 0), nullptr);
  EXPECT_EQ(Piece(0, 0)->candy.Key, "A");
  EXPECT_NE(Piece(0, 2)->candy.Key, "A");
}

TEST_F(CandyInitTest, ABoardWithoutAnyMoveGetsNoPieceGrid) {
  WriteLevel(971, 2, 1, {});
  ASSERT_TRUE(PrepareLevel(971));
  EXPECT_FALSE(InitBoard());  // 1001 plans, none with a move
  EXPECT_TRUE(spawner().b_CandyObjArray);
  EXPECT_TRUE(spawner().CandyObjArray.empty());
  EXPECT_FALSE(engine::Log::Contains("create Candy Error 100+"));
}

TEST_F(CandyInitTest, DrawnKeysCompleteNoLineWithTheirNeighbours) {
  // The drawn position is "@"; the others are fixed. Spawn list "A" and "B": the draw must be
  // "B" every time.
  struct Case {
    int width, height;
    std::vector<std::string> obj;
    int row, col;  // the drawn position
  } cases[] = {
      {3, 1, {"A#@#0#@# A#@#0#@# @#@#0#@#"}, 0, 2},
      {3, 1, {"@#@#0#@# A#@#0#@# A#@#0#@#"}, 0, 0},
      {3, 1, {"A#@#0#@# @#@#0#@# A#@#0#@#"}, 0, 1},
      {1, 3, {"@#@#0#@#", "A#@#0#@#", "A#@#0#@#"}, 2, 0},
      {1, 3, {"A#@#0#@#", "A#@#0#@#", "@#@#0#@#"}, 0, 0},
      {1, 3, {"A#@#0#@#", "@#@#0#@#", "A#@#0#@#"}, 1, 0},
      // A colour-changing piece lines up as its colour.
      {3, 1, {"A_B#@#0#@# A#@#0#@# @#@#0#@#"}, 0, 2},
  };
  int level = 972;
  for (const Case& c : cases) {
    WriteLevel(level, c.width, c.height, {{"obj", c.obj}}, R"({"A": 1, "B": 1})");
    ASSERT_TRUE(Start(level, false)) << level;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      ClearPieces();
      engine::Random::Seed(seed);
      ASSERT_FALSE(spawner().CandyInit());
      ASSERT_NE(Piece(c.row, c.col), nullptr);
      EXPECT_EQ(Piece(c.row, c.col)->candy.Key, "B") << level << " seed " << seed;
    }
    ++level;
  }
}

TEST_F(CandyInitTest, FixedKeysAreNotTestedAndMayFormLines) {
  WriteLevel(980, 3, 3, {{"obj", {"", "", "C#@#0#@# C#@#0#@# C#@#0#@#"}}});
  ASSERT_TRUE(Start(980));
  for (int col = 0; col < 3; ++col) EXPECT_EQ(Piece(0, col)->candy.Key, "C");
}

TEST_F(CandyInitTest, ForcedEmptyAndKCellsAndPresetSpecials) {
  WriteLevel(
      981, 3, 3,
      {{"obj",
        {"@#@#0#G# A#@#0#G# @#@#0#E#", "B#@#0#E# @#@#0#@# @#@#0#@#", "C#1#0#@# D#5#0#@# @#@#0#@#"}},
       {"sub", {"", "X#@#0#@# K#@#0#@# X#@#0#@#", ""}}});
  ASSERT_TRUE(Start(981, false));
  EXPECT_EQ(Piece(2, 0), nullptr);  // "G": starts empty
  EXPECT_EQ(Piece(2, 1), nullptr);  // "G" wins over the fixed piece
  ASSERT_NE(Piece(2, 2), nullptr);
  EXPECT_EQ(Piece(2, 2)->candy.Key, "E");  // forced key, no fixed piece
  ASSERT_NE(Piece(1, 0), nullptr);
  EXPECT_EQ(Piece(1, 0)->candy.Key, "B");  // the fixed piece wins over the forced key
  EXPECT_EQ(Piece(1, 1), nullptr);         // cell kind "K"
  ASSERT_NE(Piece(1, 2), nullptr);         // drawn
  EXPECT_EQ(Piece(0, 0)->candy.skillType, SkillType::H_SKILL);
  EXPECT_EQ(spawner()._CandySkillObjArray.at(0, 0), int(CreateSkillType::H_SKILL));
  EXPECT_EQ(spawner()._CandySkillObjArray.at(0, 1), int(CreateSkillType::NONE));  // id 5
  EXPECT_EQ(spawner()._CandySkillObjArray.at(1, 2), 0);                           // none set
  EXPECT_EQ(Piece(0, 1)->candy.skillType, SkillType::NONE);

  // Refills: a forced key wins over the draw at its position, whatever stood there at the
  // start; "G", "K" and plain positions take drawn keys.
  spawner().ClearCandyDropObjArray();
  const std::set<std::string> spawn = {"A", "B", "C", "D"};
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    engine::Random::Seed(seed);
    EXPECT_EQ(spawner().GetRefillKey(2, 2), "E");
    EXPECT_EQ(spawner().GetRefillKey(1, 0), "E");
    EXPECT_EQ(spawner().GetPipeKey(1, 0), "E");
    EXPECT_TRUE(spawn.count(spawner().GetRefillKey(2, 0)));
    EXPECT_TRUE(spawn.count(spawner().GetRefillKey(2, 1)));
    EXPECT_TRUE(spawn.count(spawner().GetRefillKey(1, 1)));
  }
}

// ---- keys for the line tests --------------------------------------------------------------

TEST_F(CandyInitTest, MapKeysReadThePlanInPlanningModeAndThePiecesOtherwise) {
  WriteLevel(982, 3, 1, {{"obj", {"C_B#@#0#@# @#@#0#@# B#@#0#G#"}}});
  ASSERT_TRUE(Start(982, false));
  CandySpawner& s = spawner();
  EXPECT_EQ(s.GetMapKey(0, 0), "C");  // "C_B" reads as "C"
  EXPECT_EQ(s.GetMapKey(0, 1), Piece(0, 1)->candy.Key);
  EXPECT_EQ(s.GetMapKey(0, 2), "B");  // no piece: the level's key
  EXPECT_EQ(s.GetMapKey(0, 3), "ERROR");
  EXPECT_EQ(s.GetMapKey(1, 0), "ERROR");
  EXPECT_EQ(s.GetMapKey(-1, 0), "ERROR");
  s.b_CandyObjArray = true;
  s._CandyObjArray = BoardGrid<std::string>(1, 3);
  s._CandyObjArray.Set(0, 1, "F_B");
  EXPECT_EQ(s.GetMapKey(0, 1), "F");
  EXPECT_EQ(s.GetMapKey(0, 0), "C");  // nothing planned: the level's key
  EXPECT_EQ(s.GetMapKey(0, 2), "B");
}

TEST_F(CandyInitTest, RandomCandyAvoidsTheGivenKeyAndFailsWhenNothingFits) {
  WriteLevel(983, 3, 1, {{"obj", {"A#@#0#@# A#@#0#@# @#@#0#@#"}}}, R"({"A": 1, "B": 1, "C": 1})");
  ASSERT_TRUE(Start(983, false));
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::Seed(seed);
    EXPECT_EQ(spawner().RandomCandy(0, 2, "B"), "C");
    EXPECT_EQ(spawner().RandomCandy2(0, 2, "C"), "B");
  }
  engine::Log::Clear();
  SetSpawn({"A", "B"});
  EXPECT_EQ(spawner().RandomCandy(0, 2, "B"), "CreateError");
  EXPECT_TRUE(engine::Log::Contains("create Candy Error 100+"));
}

// ---- the colour-changing draw ---------------------------------------------------------------

TEST_F(CandyInitTest, TheColourChangingDrawTakesOnlyPlainColours) {
  WriteLevel(984, 1, 1, {}, R"({"A_B": 1, "CHO": 1, "D": 1, "T29": 1})");
  ASSERT_TRUE(Start(984, false));
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    engine::Random::Seed(seed);
    EXPECT_EQ(spawner().RandomCandy2(0, 0, ""), "D");  // types 47, 12 and 29 are not plain
  }
}

TEST_F(CandyInitTest, ASpawnListWithoutPlainColoursEndsWithOneErrorAndTheSixColours) {
  WriteLevel(985, 1, 1, {}, R"({"A_B": 1, "B_B": 1})");
  ASSERT_TRUE(Start(985, false));
  engine::Log::Clear();
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    engine::Random::Seed(seed);
    seen.insert(spawner().RandomCandy2(0, 0, "A"));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"B", "C", "D", "E", "F"}));
  int errors = 0;
  for (const std::string& line : engine::Log::TakeLines())
    if (line.find("no plain colour") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

// ---- refill keys ------------------------------------------------------------------------------

TEST_F(CandyInitTest, DropKeysOfAPassAvoidOnlyLinesOfFour) {
  WriteLevel(986, 4, 4, {}, R"({"A": 1, "B": 1})");
  ASSERT_TRUE(Start(986, false));
  CandySpawner& s = spawner();
  s.ClearCandyDropObjArray();
  EXPECT_EQ(s.GetDropTmpKey(0, 0), "ERROR");  // nothing drawn yet
  EXPECT_EQ(s.GetDropTmpKey(4, 0), "ERROR");  // outside

  // Three "A" drawn above: a fourth is avoided (all ten draws "A" is the only way through).
  struct Case {
    std::vector<std::pair<int, int>> drawn;  // cells holding "A" in this pass
    int row, col;
  } fours[] = {
      {{{1, 0}, {2, 0}, {3, 0}}, 0, 0}, {{{0, 0}, {1, 0}, {2, 0}}, 3, 0},
      {{{0, 1}, {0, 2}, {0, 3}}, 0, 0}, {{{0, 0}, {0, 1}, {0, 2}}, 0, 3},
      {{{0, 1}, {2, 1}, {3, 1}}, 1, 1}, {{{1, 0}, {1, 2}, {1, 3}}, 1, 1},
      {{{0, 2}, {1, 2}, {3, 2}}, 2, 2}, {{{2, 0}, {2, 1}, {2, 3}}, 2, 2},
  };
  for (const Case& c : fours) {
    int a = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      s.ClearCandyDropObjArray();
      for (auto [r, col] : c.drawn) s.CandyDropObjArray.Set(r, col, "A");
      engine::Random::Seed(seed);
      const std::string key = s.RandomDropKey(c.row, c.col, true);
      EXPECT_EQ(s.GetDropTmpKey(c.row, c.col), key);  // recorded
      a += key == "A";
    }
    EXPECT_LE(a, 1) << c.row << "," << c.col;
  }

  // Two "A" in a row are no reason to avoid a third.
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    s.ClearCandyDropObjArray();
    s.CandyDropObjArray.Set(1, 0, "A");
    s.CandyDropObjArray.Set(2, 0, "A");
    engine::Random::Seed(seed);
    seen.insert(s.RandomDropKey(0, 0, true));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));

  // With nothing else to draw the tenth rejected key is used.
  SetSpawn({"A"});
  s.ClearCandyDropObjArray();
  for (int r = 1; r <= 3; ++r) s.CandyDropObjArray.Set(r, 0, "A");
  EXPECT_EQ(s.RandomDropKey(0, 0, true), "A");

  // A pipe's draw leaves no record.
  s.ClearCandyDropObjArray();
  EXPECT_EQ(s.GetPipeKey(2, 3), "A");
  EXPECT_EQ(s.GetDropTmpKey(2, 3), "ERROR");
  EXPECT_EQ(s.RandomDropKey(2, 3, false), "A");
  EXPECT_EQ(s.GetDropTmpKey(2, 3), "ERROR");
  EXPECT_EQ(s.GetRefillKey(2, 3), "A");
  EXPECT_EQ(s.GetDropTmpKey(2, 3), "A");
}

TEST_F(CandyInitTest, CakeRequestsTurnRefillsIntoCakes) {
  // Column 0: cells of kind "X" except a solid "N" cell in row 2; column 1 plain. The fixed
  // pieces are there only so that a spawn list of one key can make the start board.
  WriteLevel(987, 2, 4,
             {{"sub", {"", "N#@#0#@# X#@#0#@#", "", ""}}, {"obj", Fill("A#@#0#@#", 2, 4)}},
             R"({"A": 1})");
  ASSERT_TRUE(Start(987, false));
  RemoveControlle* rc = AddMoveFinder();
  CandySpawner& s = spawner();
  s.ClearCandyDropObjArray();
  struct Case {
    int row, col;
    bool cake;
  } cases[] = {
      {3, 1, true},   // the top row always
      {3, 0, true},   // the top row, above the "N" cell
      {2, 1, true},   // "X", and no row between it and the top row
      {1, 1, false},  // row 2 above is an "X" cell
      {1, 0, true},   // row 2 above is "N": no "X" up to row 2
      {0, 0, false},  // row 1 above is "X"
      {2, 0, false},  // kind "N" itself
  };
  for (const Case& c : cases) {
    rc->addDangao = 2;
    EXPECT_EQ(s.GetRefillKey(c.row, c.col), c.cake ? "DG" : "A") << c.row << "," << c.col;
    EXPECT_EQ(rc->addDangao, c.cake ? 1 : 2);
  }
  rc->addDangao = 0;
  EXPECT_EQ(s.GetRefillKey(3, 0), "A");
  // A pipe never makes a cake.
  rc->addDangao = 1;
  EXPECT_EQ(s.GetPipeKey(3, 0), "A");
  EXPECT_EQ(rc->addDangao, 1);
}

TEST_F(CandyInitTest, ScriptedQueuesFeedTheirColumnsFirstAndWinOverEverything) {
  WriteLevel(988, 10, 3, {{"obj", {"@#@#0#@# @#@#0#F#"}}});
  ASSERT_TRUE(Start(988));
  DataManager& dm = DataManager::Instance();
  dm.level1 = {"A", "B"};
  dm.level2 = {"C"};
  dm.level9 = {"D"};
  CandySpawner& s = spawner();
  s.ClearCandyDropObjArray();
  RemoveControlle::Controlle->addDangao = 1;
  EXPECT_EQ(s.GetRefillKey(2, 0), "A");  // over the cake request, which is still used up
  EXPECT_EQ(RemoveControlle::Controlle->addDangao, 0);
  EXPECT_EQ(s.GetRefillKey(1, 0), "B");
  EXPECT_EQ(s.GetRefillKey(2, 1), "C");  // over the forced "F"
  EXPECT_EQ(s.GetRefillKey(2, 1), "F");  // queue 2 is empty now
  EXPECT_NE(s.GetRefillKey(0, 0), "");   // drawn
  EXPECT_TRUE(dm.level1.empty());
  // Column 8 takes queue 9; a tenth column has no queue.
  EXPECT_EQ(s.GetRefillKey(2, 8), "D");
  dm.level9 = {"E"};
  EXPECT_NE(s.GetRefillKey(2, 9), "E");
  EXPECT_EQ(dm.level9, (std::vector<std::string>{"E"}));
  // The pipe start takes no scripted key.
  dm.level1 = {"E"};
  EXPECT_NE(s.GetPipeKey(2, 0), "E");
  EXPECT_EQ(dm.level1.size(), 1u);

  EXPECT_EQ(CandySpawner::GetKeyFromData(1), "E");
  EXPECT_EQ(CandySpawner::GetKeyFromData(1), "");
  EXPECT_EQ(CandySpawner::GetKeyFromData(0), "");
  EXPECT_EQ(CandySpawner::GetKeyFromData(10), "");
}

TEST_F(CandyInitTest, AfterTheWinNewKeysAreTheSixPlainColours) {
  WriteLevel(989, 3, 3, {}, R"({"T29": 1, "T30": 1, "T31": 1})");
  ASSERT_TRUE(Start(989, false));
  CandySpawner& s = spawner();
  s.ClearCandyDropObjArray();
  EXPECT_EQ(s.GetRefillKey(0, 0).substr(0, 1), "T");
  ASSERT_TRUE(PassLevel::action);  // the scene's level rules
  PassLevel::isWinFlag = true;
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    engine::Random::Seed(seed);
    s.ClearCandyDropObjArray();
    seen.insert(s.GetRefillKey(0, 0));
    seen.insert(s.GetPipeKey(1, 1));
    seen.insert(s.RandomCandy(2, 2, ""));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C", "D", "E", "F"}));
}

// ---- the move finder ---------------------------------------------------------------------------

class MoveFinderTest : public CandyInitTest {
 protected:
  void SetUp() override {
    CandyInitTest::SetUp();
    engine::GameObject::Create("Board")->AddComponent<CandySpawner>();
    finder_ = AddMoveFinder();
  }
  // Plans a board of keys ("." for none), the top row first.
  void Plan(const std::vector<std::string>& rows) { PlanKeys(FromRows(rows)); }
  void PlanKeys(const Keys& keys) {
    const int h = int(keys.size()), w = h ? int(keys[0].size()) : 0;
    LevelManager::Instance().GribVisibleSize = {w, h};
    CandySpawner& s = spawner();
    s.b_CandyObjArray = true;
    s._CandyObjArray = BoardGrid<std::string>(h, w);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) s._CandyObjArray.Set(r, c, keys[size_t(r)][size_t(c)]);
  }
  std::optional<RemoveControlle::MoveMap> Find() {
    return finder_->CheckStalemate(false, false, false);
  }

  RemoveControlle* finder_ = nullptr;
};

TEST_F(MoveFinderTest, FindsThePairAndTheMoverAtTheFirstCell) {
  Plan({". . A", "A A B"});
  const auto moves = Find();
  ASSERT_TRUE(moves);
  EXPECT_EQ(*moves, (RemoveControlle::MoveMap{{Position(0, 0), OrientationType::NONE},
                                              {Position(0, 1), OrientationType::NONE},
                                              {Position(1, 2), OrientationType::Down}}));
  // Colour-changing keys line up with their colour on a planned board.
  Plan({". . A_B", "A A B"});
  EXPECT_TRUE(Find());
  // The mover's target must hold a piece, and the mover must be able to move.
  Plan({". . A", "A A ."});
  EXPECT_FALSE(Find());
  Plan({". . A", "A A CHO"});
  EXPECT_FALSE(Find());
  Plan({". . CHO", "A A B", ". . A"});
  EXPECT_TRUE(Find());  // from below
  Plan({"A A B A"});
  EXPECT_TRUE(Find());  // from the right
  Plan({"A A CHO A"});
  EXPECT_FALSE(Find());
}

TEST_F(MoveFinderTest, WonLevelAndMissingGrid) {
  Plan({". . A", "A A B"});
  PassLevel::isWinFlag = true;
  const auto won = Find();
  ASSERT_TRUE(won);
  EXPECT_EQ(*won, (RemoveControlle::MoveMap{{Position(0, 0), OrientationType::NONE}}));
  PassLevel::isWinFlag = false;
  spawner().b_CandyObjArray = false;  // no piece grid exists
  EXPECT_FALSE(Find());
}

// Random line-free boards, some with gaps: the finder finds a move exactly when a brute-force
// swap search does, and the move it names is one.
TEST_F(MoveFinderTest, AgreesWithEverySwapTriedOnRandomBoards) {
  std::mt19937 rng(12345);
  int withMove = 0, without = 0;
  for (int round = 0; round < 3000; ++round) {
    const int w = 2 + int(rng() % 5), h = 2 + int(rng() % 5);
    const int colours = 3 + int(rng() % 4);
    Keys k(static_cast<size_t>(h), std::vector<std::string>(static_cast<size_t>(w)));
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        if (rng() % 8 == 0) continue;
        for (int tries = 0; tries < 10; ++tries) {
          k[size_t(r)][size_t(c)] = std::string(1, char('A' + rng() % colours));
          if (!InLine(k, r, c)) break;
          k[size_t(r)][size_t(c)].clear();
        }
      }
    ASSERT_FALSE(HasLine(k));
    PlanKeys(k);
    const auto moves = Find();
    const bool expected = HasMove(k);
    ASSERT_EQ(bool(moves), expected) << "round " << round;
    if (!moves) {
      ++without;
      continue;
    }
    ++withMove;
    ASSERT_EQ(moves->size(), 3u);
    // Play the named move: the mover swaps with its neighbour in its direction.
    for (const auto& [pos, dir] : *moves) {
      if (dir == OrientationType::NONE) continue;
      int r = pos.row(), c = pos.column(), tr = r, tc = c;
      if (dir == OrientationType::Up) ++tr;
      if (dir == OrientationType::Down) --tr;
      if (dir == OrientationType::Left) --tc;
      if (dir == OrientationType::Right) ++tc;
      ASSERT_FALSE(At(k, tr, tc).empty());
      std::swap(k[size_t(r)][size_t(c)], k[size_t(tr)][size_t(tc)]);
      EXPECT_TRUE(InLine(k, tr, tc)) << "round " << round;
    }
  }
  // Both answers were seen often enough to mean something.
  EXPECT_GT(withMove, 300);
  EXPECT_GT(without, 300);
}

// On the board on screen: walls, locks and line-blocking tops.
class LiveMoveFinderTest : public CandyInitTest {};

TEST_F(LiveMoveFinderTest, WallsLocksAndCoversStopAMove) {
  // The only move: the "A" at the top right moves down next to the pair at the bottom left.
  const std::vector<std::string> obj = {"C#@#0#@# D#@#0#@# A#@#0#@#", "A#@#0#@# A#@#0#@# B#@#0#@#"};
  struct Case {
    const char* name;
    std::vector<std::string> top;
    bool move;
  } cases[] = {
      {"no tops", {}, true},
      {"wall under the mover", {"@#0#0# @#0#0# SZ2#0#0100#", ""}, false},
      {"wall over the target", {"", "@#0#0# @#0#0# SZ2#0#1000#"}, false},
      {"walls on other sides", {"@#0#0# @#0#0# SZ2#0#1011#", "@#0#0# @#0#0# SZ2#0#0111#"}, true},
      {"mover locked", {"@#0#0# @#0#0# Z#0#0000#", ""}, false},
      {"target locked", {"", "@#0#0# @#0#0# Z#0#0000#"}, false},
      {"pair piece locked", {"", "Z#0#0000# @#0#0# @#0#0#"}, true},
      {"pair piece under a box cover", {"", "X1#0#0000# @#0#0# @#0#0#"}, false},
  };
  int level = 990;
  for (const Case& c : cases) {
    WriteLevel(level, 3, 2, {{"obj", obj}, {"top", c.top}});
    ASSERT_TRUE(Start(level, false)) << c.name;
    RemoveControlle* finder = AddMoveFinder();
    EXPECT_EQ(bool(finder->CheckStalemate(false, false, false)), c.move) << c.name;
    engine::DestroyImmediate(finder->gameObject());
    ++level;
  }
}

TEST_F(LiveMoveFinderTest, TheLockFilterKeepsOnlyPairsWithALockedPiece) {
  const std::vector<std::string> obj = {"C#@#0#@# D#@#0#@# A#@#0#@#", "A#@#0#@# A#@#0#@# B#@#0#@#"};
  WriteLevel(998, 3, 2, {{"obj", obj}});
  ASSERT_TRUE(Start(998, false));
  RemoveControlle* finder = AddMoveFinder();
  EXPECT_TRUE(finder->CheckStalemate(false, false, false));
  EXPECT_FALSE(finder->CheckStalemate(true, false, false));
  WriteLevel(999, 3, 2, {{"obj", obj}, {"top", {"", "Z#0#0000# @#0#0# @#0#0#"}}});
  ASSERT_TRUE(Start(999, false));
  finder = AddMoveFinder();
  EXPECT_TRUE(finder->CheckStalemate(true, false, false));
}

TEST_F(LiveMoveFinderTest, PlanningModeReadsThePlannedKeys) {
  WriteLevel(997, 3, 2, {{"obj", {"C#@#0#@# D#@#0#@# A#@#0#@#", "A#@#0#@# A#@#0#@# B#@#0#@#"}}});
  ASSERT_TRUE(Start(997, false));
  RemoveControlle* finder = AddMoveFinder();
  EXPECT_TRUE(finder->CheckStalemate(false, false, false));
  CandySpawner& s = spawner();
  s.b_CandyObjArray = true;
  s._CandyObjArray = BoardGrid<std::string>(2, 3);
  const char* plan[2][3] = {{"A", "B", "C"}, {"D", "E", "F"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) s._CandyObjArray.Set(r, c, plan[r][c]);
  EXPECT_FALSE(finder->CheckStalemate(false, false, false));
  s._CandyObjArray.Set(1, 2, "A");
  s._CandyObjArray.Set(0, 1, "A");  // A A C under D E A
  EXPECT_TRUE(finder->CheckStalemate(false, false, false));
  s.b_CandyObjArray = false;
  EXPECT_TRUE(finder->CheckStalemate(false, false, false));
}

}  // namespace
