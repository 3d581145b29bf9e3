// Gravity and refill (straight falls, refills from the top, diagonal slides, walls, held
// columns, pieces that never fall) and the end of a move.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BoardTest.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "board/LevelCellFacts.h"
#include "board/Ulti.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Random.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "tests/common/DriverRun.h"

namespace {

// A 3 x 4 board (top row first) whose left column A, A, B, A (bottom up) gives the start board
// its one move. New pieces are "F" (the only spawn key); the board's own pieces are A to E.
const char* const kSpawn = R"({"F": 1})";
// A level number of no tutorial (the first levels script their refills).
constexpr int kLevel = 920;

// An "obj" layer from piece tokens: "." an empty start position (refilled like any other),
// "-" a hole's position (no piece), else a piece key.
std::vector<std::string> Obj(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& row : rows) {
    std::istringstream in(row);
    std::string line;
    for (std::string t; in >> t;) {
      if (!line.empty()) line += ' ';
      line += t == "." || t == "-" ? "@#@#0#G#" : t + "#@#0#@#";
    }
    out.push_back(line);
  }
  return out;
}

// A "sub" layer from cell kinds.
std::vector<std::string> Sub(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& row : rows) {
    std::istringstream in(row);
    std::string line;
    for (std::string t; in >> t;) line += (line.empty() ? "" : " ") + t + "#@#0#@#";
    out.push_back(line);
  }
  return out;
}

// A rope top with its side flags (upper, lower, left, right).
std::string Rope(const char* flags) {
  return std::string("SZ1#0#") + flags + "#";
}

class DropTest : public BoardTest {
 protected:
  // Builds level 1 from the layers and puts the objects that gravity talks to into the scene.
  // The frame loop is switched off: the tests run every pass themselves.
  void Make(int width, int height, const Layers& layers) {
    WriteLevel(kLevel, width, height, layers, kSpawn);
    const bool built = Build(kLevel);
    if (!built)
      for (const std::string& line : engine::Log::TakeLines()) ADD_FAILURE() << line;
    ASSERT_TRUE(built);
    engine::GameObject* host = engine::GameObject::Create("DropTestObjects");
    if (!GameLogic::action) host->AddComponent<GameLogic>();
    GameLogic::action->SetEnabled(false);
    if (!PassLevel::action) host->AddComponent<PassLevel>();
    PassLevel::action->SetEnabled(false);
    if (!RemoveControlle::Controlle) host->AddComponent<RemoveControlle>();
    RemoveControlle::Controlle->SetEnabled(false);
    if (!DropController::Controlle) host->AddComponent<DropController>();
    ASSERT_TRUE(DropController::Controlle);
  }

  static DropController& drop() { return *DropController::Controlle; }
  static GameLogic& logic() { return *GameLogic::action; }
  static void Pass() { drop().DropAndSpawn(); }

  // Steps `frames` frames with one pass on every third frame (the frame loop's 0.05 s tick),
  // calling `each` after every frame.
  template <typename F>
  void Run(int frames, F each) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (++frame_ % 3 == 0) Pass();
      each();
    }
  }
  void Run(int frames) {
    Run(frames, [] {});
  }
  // Steps frames without passes until no piece is busy: the moves started so far have landed.
  static void Land(int most = 120) {
    for (int i = 0; i < most && AnyBusy(); ++i) Frame();
  }

  // The piece keys, top row first ("." for an empty position).
  static std::vector<std::string> Keys() {
    CandySpawner& s = *CandySpawner::spawn;
    std::vector<std::string> rows;
    for (int row = s.CandyObjArray.height() - 1; row >= 0; --row) {
      std::string line;
      for (int col = 0; col < s.CandyObjArray.width(); ++col) {
        CandyObj* piece = s.PieceAt(row, col);
        line += (col ? " " : "") + (piece ? piece->candy.Key : std::string("."));
      }
      rows.push_back(line);
    }
    return rows;
  }

  // Takes a piece off the board at once, as a finished removal does.
  static void Remove(int row, int col) {
    CandyObj* piece = Piece(row, col);
    ASSERT_NE(piece, nullptr);
    CandySpawner::spawn->CandyObjArray.Set(row, col, nullptr);
    engine::DestroyImmediate(piece->gameObject());
  }

  static bool AnyBusy() {
    CandySpawner& s = *CandySpawner::spawn;
    for (int row = 0; row < s.CandyObjArray.height(); ++row)
      for (int col = 0; col < s.CandyObjArray.width(); ++col)
        if (CandyObj* piece = s.PieceAt(row, col); piece && piece->IsBusy()) return true;
    return false;
  }

 private:
  int frame_ = 0;
};

// A seed whose first draw in [0, 1000) is below 500 (or not): the draw that picks the side of
// the first diagonal slide of a pass.
uint32_t SeedDrawingLeftFirst(bool left) {
  for (uint32_t seed = 1;; ++seed) {
    engine::Random::Seed(seed);
    if ((engine::Random::Range(0, 1000) < 500) == left) return seed;
  }
}

// ---- straight falls and refill ----------------------------------------------------------

TEST_F(DropTest, ThreeGapsUnderThreePiecesCloseInOneCallWithOneFallEach) {
  Make(3, 6, {{"obj", Obj({"A C D", "B D C", "A E B", "A . E", "C . D", "E . C"})}});
  CandyObj* e = Piece(3, 1);
  CandyObj* d = Piece(4, 1);
  CandyObj* c = Piece(5, 1);
  drop().fallExistingByCol(1, 1);
  EXPECT_EQ(Piece(0, 1), e);
  EXPECT_EQ(Piece(1, 1), d);
  EXPECT_EQ(Piece(2, 1), c);
  for (int row = 3; row < 6; ++row) EXPECT_EQ(Piece(row, 1), nullptr) << row;
  for (CandyObj* piece : {e, d, c}) {
    EXPECT_EQ(piece->candy.iDropCount, 1) << piece->candy.Key;  // one motion each
    EXPECT_FALSE(piece->candy.binclinedDrop);
  }
  // The straight fall makes nothing new; the refill then fills the three gaps at the top.
  drop().AddNewCandyByCol(1, 1);
  EXPECT_EQ(Keys(),
            (std::vector<std::string>{"A F D", "B F C", "A F B", "A C E", "C D D", "E E C"}));
}

TEST_F(DropTest, AHoleInTheBoardIsClosedFromAboveAndRefilledFromTheTop) {
  Make(3, 4, {{"obj", Obj({"A C D", "B D C", "A E B", "A C E"})}});
  CandyObj* d = Piece(2, 1);
  CandyObj* c = Piece(3, 1);
  Remove(1, 1);
  Pass();
  // The pass moves the slots at once: the two pieces above went down one row each and a new
  // piece stands in the top row.
  EXPECT_EQ(Piece(1, 1), d);
  EXPECT_EQ(Piece(2, 1), c);
  ASSERT_NE(Piece(3, 1), nullptr);
  EXPECT_EQ(Piece(3, 1)->candy.Key, "F");
  EXPECT_EQ(Piece(3, 1)->candy.Position, Position(3, 1));
  Run(180);
  EXPECT_FALSE(AnyBusy());
  EXPECT_EQ(Keys(), (std::vector<std::string>{"A F D", "B C C", "A D B", "A C E"}));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      CandyObj* piece = Piece(row, col);
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(piece->candy.State, CandyState::NONE);
      EXPECT_EQ(piece->candy.Position, Position(float(row), float(col)));
      EXPECT_EQ(piece->transform()->localPosition(), Ulti::GetPositionByRowCol(row, col));
    }
}

TEST_F(DropTest, EmptyStartPositionsAndCellsThatStartEmptyFillOnTheFirstPass) {
  Make(3, 4,
       {{"sub", Sub({"K K X", "X X X", "X X X", "X X X"})},
        {"obj", Obj({". . .", "B A C", "A . B", "A . E"})}});
  Pass();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"F F F", "B F C", "A F B", "A A E"}));
  // The keys drawn in this pass are recorded where they were drawn.
  EXPECT_EQ(CandySpawner::spawn->GetDropTmpKey(1, 1), "F");
  EXPECT_EQ(CandySpawner::spawn->GetDropTmpKey(0, 1), "ERROR");
}

// ---- held columns -----------------------------------------------------------------------

class HeldColumnTest : public DropTest, public ::testing::WithParamInterface<CandyState> {};

TEST_P(HeldColumnTest, AColumnWithAPieceBeingRemovedNeitherFallsNorRefills) {
  // Gaps at the bottom of columns 1 and 2; the top piece of column 1 is being removed.
  Make(3, 4, {{"obj", Obj({"A C D", "B D C", "A E B", "A . ."})}});
  CandyObj* removed = Piece(3, 1);
  removed->candy.State = GetParam();
  Pass();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"A C F", "B D D", "A E C", "A . B"}));
  EXPECT_EQ(Piece(3, 1), removed);
  // Once the removal is over the column closes up like any other (at once: no frame runs in
  // between, so the pieces of column 2 are still on their way down).
  removed->candy.State = CandyState::NONE;
  Pass();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"A F F", "B C D", "A D C", "A E B"}));
}

INSTANTIATE_TEST_SUITE_P(RemovalStates, HeldColumnTest,
                         ::testing::Values(CandyState::REMOVE, CandyState::REMOVING,
                                           CandyState::REMOVEEND),
                         [](const auto& info) { return std::string(Name(info.param)); });

TEST_F(DropTest, AMovingPieceWaitsButDoesNotHoldItsColumn) {
  // Column 1, bottom up: a gap, a D still moving, a gap, a C. The gap above the moving piece
  // closes and the column refills; the gap below waits for it to land.
  Make(3, 4, {{"obj", Obj({"A C D", "B . C", "A D B", "A . E"})}});
  CandyObj* d = Piece(1, 1);
  d->candy.State = CandyState::MOVE;
  Pass();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"A F D", "B C C", "A D B", "A . E"}));
  EXPECT_EQ(Piece(1, 1), d);
  Land(30);  // the C and the new piece land; the D never does, it only pretends to move
  EXPECT_EQ(Piece(0, 1), nullptr);
  d->candy.State = CandyState::NONE;
  Pass();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"A F D", "B F C", "A C B", "A D E"}));
}

// ---- what stops a fall ------------------------------------------------------------------

struct StopCase {
  const char* name;
  const char* middleSub;  // cell kind of (1, 1)
  const char* middleObj;  // piece token of (1, 1)
  std::string middleTop;  // top cell string of (1, 1)
  bool fallsThrough;      // the piece above (2, 1) reaches the gap (0, 1) straight down
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class StopTest : public DropTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, TheGapUnderIsFilledStraightOrFromASide) {
  // (0, 1) is the gap, (1, 1) the case, (2, 1) a D that could fall.
  const StopCase& k = GetParam();
  Make(3, 4,
       {{"sub", Sub({"X X X", "X X X", std::string("X ") + k.middleSub + " X", "X X X"})},
        {"obj", Obj({"A C D", "B D C", std::string("A ") + k.middleObj + " B", "A . E"})},
        {"top", {"", "", "@#0#0# " + k.middleTop, ""}}});
  CandyObj* d = Piece(2, 1);
  CandyObj* middle = Piece(1, 1);
  CandyObj* left = Piece(1, 0);
  CandyObj* right = Piece(1, 2);
  Pass();
  ASSERT_NE(Piece(0, 1), nullptr);
  if (k.fallsThrough) {
    EXPECT_EQ(Piece(0, 1), d);
    EXPECT_FALSE(d->candy.binclinedDrop);
    return;
  }
  EXPECT_EQ(Piece(1, 1), middle);
  if (middle) {
    EXPECT_EQ(middle->candy.Position, Position(1, 1));
  }
  EXPECT_NE(Piece(0, 1), d);
  EXPECT_TRUE(Piece(0, 1) == left || Piece(0, 1) == right);
  EXPECT_TRUE(Piece(0, 1)->candy.binclinedDrop);
  // The slide's source column closed up and was refilled at once.
  for (int row = 0; row < 4; ++row)
    for (int col : {0, 2}) EXPECT_NE(Piece(row, col), nullptr) << row << "," << col;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopTest,
    ::testing::Values(StopCase{"HoleThatPassesPieces", "W", "-", "@#0#0#", true},
                      StopCase{"HoleThatStopsFalls", "E", "-", "@#0#0#", false},
                      StopCase{"PieceThatNeverFalls", "X", "CHO", "@#0#0#", false},
                      StopCase{"CellThatHoldsItsPiece", "N", "B", "@#0#0#", false},
                      StopCase{"Lock", "X", "B", "Z#0#0#", false},
                      StopCase{"WallOnTheLowerSide", "X", "B", Rope("0100"), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropTest, APieceThatNeverFallsFeedsNothingAndAGapWithNoSupplierStaysEmpty) {
  // The chocolate over the gap (1, 1) never falls, and the pieces that could slide in from the
  // upper left and right never fall either. (Column 3 holds the start board's move.)
  Make(4, 4, {{"obj", Obj({"A C D A", "CHO CHO CHO B", "A . E A", "C A C A"})}});
  const std::vector<std::string> before = Keys();
  Run(60);
  EXPECT_EQ(Keys(), before);
  EXPECT_EQ(Piece(1, 1), nullptr);
}

// ---- walls ------------------------------------------------------------------------------

TEST_F(DropTest, AWallOnTheUpperSideOfTheTopRowStopsTheRefill) {
  Make(3, 4,
       {{"obj", Obj({"A . D", "B D C", "A E B", "A C E"})},
        {"top", {"@#0#0# " + Rope("1000"), "", "", ""}}});
  Run(30);
  EXPECT_EQ(Piece(3, 1), nullptr);
  EXPECT_EQ(Keys()[1], "B D C");
}

TEST_F(DropTest, WallsOnBothRoutesOfASlideKeepTheGapEmpty) {
  // (1, 1) is the gap: a wall under the D above it, and walls on its left and right sides close
  // both routes of both slides.
  Make(3, 4,
       {{"obj", Obj({"A C D", "B D C", "A . B", "A C E"})},
        {"top", {"", "@#0#0# " + Rope("0100"), "@#0#0# " + Rope("0011"), ""}}});
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(Piece(1, 1), nullptr);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"A C D", "B D C", "A . B", "A C E"}));
}

TEST_F(DropTest, ASlideGoesRoundAWallThroughTheOpenRoute) {
  // The left route above the gap is walled (the D above it has a wall on its lower side) but
  // the one beside it is open; the right column holds a piece that never falls.
  Make(3, 4,
       {{"obj", Obj({"A C CHO", "B D CHO", "A . CHO", "A C E"})},
        {"top", {"", "@#0#0# " + Rope("0100"), "", ""}}});
  CandyObj* b = Piece(2, 0);
  Pass();
  EXPECT_EQ(Piece(1, 1), b);
  EXPECT_TRUE(b->candy.binclinedDrop);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"F C CHO", "A D CHO", "A B CHO", "A C E"}));
}

// ---- diagonal slides --------------------------------------------------------------------

class SlideSideTest : public DropTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The seed is set right before the pass, whose first draw is the side of its first slide.
  void PassLeftFirst() {
    engine::Random::Seed(SeedDrawingLeftFirst(GetParam()));
    Pass();
  }
};

TEST_P(SlideSideTest, WhenBothSidesCanSupplyTheSeededDrawPicksTheSide) {
  // A chocolate in the top row over the gap (2, 1): B (upper left) or C (upper right) slides
  // in, and the source column closes up and refills at once.
  Make(3, 4, {{"obj", Obj({"B CHO C", "D . E", "C A C", "A B A"})}});
  CandyObj* source = GetParam() ? Piece(3, 0) : Piece(3, 2);
  PassLeftFirst();
  EXPECT_EQ(Piece(2, 1), source);
  EXPECT_TRUE(source->candy.binclinedDrop);
  EXPECT_EQ(Keys(), GetParam() ? (std::vector<std::string>{"F CHO C", "D B E", "C A C", "A B A"})
                               : (std::vector<std::string>{"B CHO F", "D C E", "C A C", "A B A"}));
}

TEST_P(SlideSideTest, OnlyTheSideThatCanSupplySlidesWhateverTheDraw) {
  // The upper left is a chocolate too: only C on the upper right can come.
  Make(3, 4, {{"obj", Obj({"CHO CHO C", "D . E", "C A C", "A B A"})}});
  PassLeftFirst();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"CHO CHO F", "D C E", "C A C", "A B A"}));
}

INSTANTIATE_TEST_SUITE_P(Draws, SlideSideTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "LeftFirst" : "RightFirst");
});

TEST_F(DropTest, TwoGapsUnderABlockerFillOneSlideAtATime) {
  // Two gaps under the chocolate: a pass fills the upper one by a slide and stops; the next
  // pass lets that piece fall and slides again.
  Make(3, 4, {{"obj", Obj({"A CHO D", "B . C", "A . B", "A C E"})}});
  Pass();
  EXPECT_NE(Piece(2, 1), nullptr);
  EXPECT_EQ(Piece(1, 1), nullptr);
  Run(120);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_NE(Piece(row, col), nullptr) << row << "," << col;
  EXPECT_EQ(Piece(3, 1)->candy.Key, "CHO");
  EXPECT_FALSE(AnyBusy());
}

// ---- when no pass runs ------------------------------------------------------------------

TEST_F(DropTest, NoPassWhileBlastsWaitOrAReshuffleRuns) {
  Make(3, 4, {{"obj", Obj({"A C D", "B D C", "A E B", "A . E"})}});
  const std::vector<std::string> before = Keys();
  logic().mGameState = GameState::WAITREMOVE;
  Pass();
  EXPECT_EQ(Keys(), before);
  logic().mGameState = GameState::NONE;
  PassLevel::action->isRestChange = true;
  Pass();
  EXPECT_EQ(Keys(), before);
  PassLevel::action->isRestChange = false;
  Pass();
  EXPECT_NE(Piece(0, 1), nullptr);
}

TEST_F(DropTest, ALandingDuringAReshuffleMovesNoPieceOffTheCellItIsDealtTo) {
  // A piece landing while the reshuffle deals asks for a column fall, a refill and the slides
  // itself; none may move a piece, or its deal flight ends on a cell the grid no longer gives
  // it and a touch there picks another piece.
  Make(3, 4, {{"obj", Obj({"A C D", "B D C", "A E B", "A . E"})}});
  CandyObj* above = Piece(1, 1);
  const std::vector<std::string> before = Keys();
  PassLevel::action->isRestChange = true;
  drop().fallExistingByCol(1, 3);
  drop().AddNewCandyByCol(1, 3);
  drop().DropFunctionMerge2();
  EXPECT_EQ(Keys(), before);
  EXPECT_EQ(Piece(1, 1), above);
  EXPECT_EQ(above->candy.Position, Position(1, 1));
  EXPECT_EQ(above->candy.State, CandyState::NONE);
  PassLevel::action->isRestChange = false;
  drop().fallExistingByCol(1, 3);
  EXPECT_EQ(Piece(0, 1), above);
}

// ---- the end of a move ------------------------------------------------------------------

class EndOfMoveTest : public DropTest {
 protected:
  // A board with a colour wheel whose quarter marks of this move are set; the wheel stands on
  // the bottom row and never falls.
  void SetUp() override {
    DropTest::SetUp();
    Make(3, 4, {{"obj", Obj({"A C D", "B D C", "A E B", "A C E"})}});
    wheel = Piece(0, 2);
    wheel->candy.Key = "QP";
    Mark();
  }
  void Mark() { wheel->isQingpingList.fill(true); }
  bool Marked() const { return wheel->isQingpingList[0]; }

  // Steps frames and records whether the end-of-move step was ever due or running.
  void Watch(int frames) {
    Run(frames, [this] {
      sawNowUserTransfer = sawNowUserTransfer || drop().nowUserTransfer;
      sawUserTransfer = sawUserTransfer || drop().isUserTransfer;
    });
  }

  CandyObj* wheel = nullptr;
  bool sawNowUserTransfer = false;
  bool sawUserTransfer = false;
};

TEST_F(EndOfMoveTest, AnAcceptedMoveEndsOnceAfterItsCascadeHasSettled) {
  CandyObj* removing = Piece(3, 1);
  removing->candy.State = CandyState::REMOVING;  // the cascade is still running
  logic().isUserMove = true;
  Watch(60);
  EXPECT_FALSE(logic().isUserMove);  // taken by the first pass
  EXPECT_FALSE(sawUserTransfer);
  EXPECT_FALSE(sawNowUserTransfer);
  EXPECT_TRUE(Marked());

  removing->candy.State = CandyState::NONE;
  Watch(120);
  EXPECT_TRUE(sawUserTransfer);
  EXPECT_TRUE(sawNowUserTransfer);
  EXPECT_FALSE(Marked());  // the move's reactions ran and the wheel's marks were cleared
  EXPECT_FALSE(drop().isUserTransfer);
  EXPECT_FALSE(drop().nowUserTransfer);

  // No second end step without a second move.
  Mark();
  sawNowUserTransfer = sawUserTransfer = false;
  Watch(120);
  EXPECT_TRUE(Marked());
  EXPECT_FALSE(sawNowUserTransfer);

  // The next accepted move ends again.
  logic().isUserMove = true;
  Watch(120);
  EXPECT_FALSE(Marked());
  EXPECT_FALSE(drop().nowUserTransfer);
}

TEST_F(EndOfMoveTest, ASwapThatBouncedBackStartsNothing) {
  Watch(180);
  EXPECT_TRUE(Marked());
  EXPECT_FALSE(sawUserTransfer);
  EXPECT_FALSE(sawNowUserTransfer);
}

TEST_F(EndOfMoveTest, AMoveThatWinsTheLevelNeverReachesTheReactions) {
  logic().isUserMove = true;
  Watch(6);
  PassLevel::isWinFlag = true;
  Watch(240);
  EXPECT_TRUE(sawNowUserTransfer);
  EXPECT_TRUE(drop().nowUserTransfer);  // stays set
  EXPECT_TRUE(Marked());
}

TEST_F(EndOfMoveTest, TheStepWaitsThroughAReshuffleAndGoesOnAfterIt) {
  logic().isUserMove = true;
  for (int i = 0; i < 60 && !drop().nowUserTransfer; ++i) Watch(1);
  ASSERT_TRUE(drop().nowUserTransfer);
  PassLevel::action->isRestChange = true;
  Watch(180);
  EXPECT_TRUE(Marked());
  EXPECT_TRUE(drop().nowUserTransfer);
  PassLevel::action->isRestChange = false;
  Watch(120);
  EXPECT_FALSE(Marked());
  EXPECT_FALSE(drop().nowUserTransfer);
}

TEST_F(EndOfMoveTest, TheBoardIsIdleOnlyWhenEveryPieceRestsAndNoneLands) {
  EXPECT_TRUE(DropController::isCanMove(true));
  Piece(1, 1)->candy.isShake = true;
  EXPECT_FALSE(DropController::isCanMove(true));
  EXPECT_TRUE(DropController::isCanMove(false));
  Piece(1, 1)->candy.isShake = false;
  for (CandyState s : {CandyState::CHANGE, CandyState::REMOVE, CandyState::MOVE}) {
    Piece(1, 1)->candy.State = s;
    EXPECT_FALSE(DropController::isCanMove(true)) << Name(s);
  }
}

// ---- the driver's settle ------------------------------------------------------------------

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

TEST(DropDriver, SettleFillsCellsThatStartEmptyAndAnswersTheBoard) {
  std::string tmpl = (fs::temp_directory_path() / "fruvelle-settle-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  fs::create_directories(dir / "store");
  fs::create_directories(dir / "assets" / "Data" / "level");
  // Level 3 as a 4 x 4 board whose top two rows start empty (cell kind "K").
  std::string sub = "[";
  for (int row = 0; row < 4; ++row) {
    sub += row ? ", [" : "[";
    for (int col = 0; col < 4; ++col)
      sub += std::string(col ? ", " : "") + (row >= 2 ? "\"K#@#0#@#\"" : "\"X#@#0#@#\"");
    sub += "]";
  }
  sub += "]";
  auto grid = [](const char* cell) {
    std::string g = "[";
    for (int row = 0; row < 4; ++row) {
      g += row ? ", [" : "[";
      for (int col = 0; col < 4; ++col) g += std::string(col ? ", \"" : "\"") + cell + "\"";
      g += "]";
    }
    return g + "]";
  };
  const std::string level =
      R"({"name": "3", "Objective": {"levelTpye": 1, "imove": 20, "target": [{"A": 10}],)"
      R"( "targetPeople": {"1": "cow"}}, "levelMasteryScore1": 1000,)"
      R"( "levelMasteryScore2": 2000, "levelMasteryScore3": 3000,)"
      R"( "gemSpawnChance": {"A": 1, "B": 1, "C": 1, "D": 1},)"
      R"( "board": {"visibleSize": {"width": 4, "height": 4}, "sub": )" +
      sub + R"(, "top": )" + grid("@#0#0#") + R"(, "obj": )" + grid("@#@#0#@#") + R"(, "ice": )" +
      grid("X#0#N#") + R"(, "transfer": )" + grid("N#0#") + R"(, "barrier": )" + grid("N#0#") +
      "}}";
  for (const char* name : {"lv3.txt", "lv3_1.txt"})
    std::ofstream(dir / "assets" / "Data" / "level" / name) << level;

  std::vector<Json> answers =
      driver_test::RunDriver(dir, "level 3\nsettle\nsettle x\n",
                             "--assets \"" + (dir / "assets").string() + "\" --seed 5");
  fs::remove_all(dir);
  ASSERT_EQ(answers.size(), 3u);
  ASSERT_FALSE(answers[0].contains("error")) << answers[0].dump();
  const Json& settled = answers[1];
  ASSERT_FALSE(settled.contains("error")) << settled.dump();
  if (!settled.value("gravity", false))
    GTEST_SKIP() << "the game scene has no frame loop or drop controller yet";
  EXPECT_EQ(settled["settled"], true);
  EXPECT_GE(settled["frames"].get<int>(), 6);
  EXPECT_EQ(settled["size"], Json::parse(R"({"width": 4, "height": 4})"));
  ASSERT_EQ(settled["pieces"].size(), 4u);
  for (const Json& row : settled["pieces"])
    EXPECT_EQ(row.get<std::string>().find('.'), std::string::npos) << settled["pieces"].dump();
  EXPECT_EQ(settled["pieceList"].size(), 16u);
  EXPECT_TRUE(answers[2].contains("error"));
}

TEST_F(DropTest, ANewPieceComesInFromBehindTheBoardsTopEdge) {
  Make(3, 4, {{"obj", Obj({"A C D", "B D C", "A E B", "A C E"})}});
  CandyObj* old = Piece(2, 1);
  Remove(1, 1);
  Pass();
  CandyObj* fresh = Piece(3, 1);
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(fresh, old);
  auto clipOf = [](CandyObj* piece) {
    engine::SpriteRenderer* sprite =
        piece->render ? piece->render->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->worldClip() : std::optional<engine::Rect>();
  };
  // Clipped at the upper side of the top row's cells; the pieces already on the board are not.
  const auto clip = clipOf(fresh);
  ASSERT_TRUE(clip);
  const engine::Transform* parent = fresh->transform()->parent();
  EXPECT_NEAR(clip->yMax(), parent->TransformPoint({0, 3.5f * 0.76f, 0}).y, 1e-3);
  EXPECT_FALSE(clipOf(old));
  Run(180);
  EXPECT_FALSE(clipOf(fresh));  // landed: drawn whole again
}

// ---- doors, pipes and belts --------------------------------------------------------------

// The 3 x 4 board of these tests (top row first): its left column holds the start board's move.
const std::vector<std::string> kTransferObj = Obj({"A C E", "B D C", "A E D", "A B C"});

// A "transfer" layer from tokens, top row first: "." no belt or pipe, else key and mark.
std::vector<std::string> Transfer(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& row : rows) {
    std::istringstream in(row);
    std::string line;
    for (std::string t; in >> t;) line += (line.empty() ? "" : " ") + (t == "." ? "N#0" : t) + "#";
    out.push_back(line);
  }
  return out;
}

TEST_F(DropTest, ABeltMovesEverythingOneCellOnAndWrapsItsLastCellToItsFirst) {
  Make(3, 4,
       {{"obj", kTransferObj},
        {"transfer", Transfer({". . .", ". . .", ". . .", "LHLR#1 LHLR#0 LHLR#2"})}});
  ASSERT_EQ(Keys()[3], "A B C");
  drop().useTransfer();
  Land();
  EXPECT_EQ(Keys()[3], "C A B");
  for (int col = 0; col < 3; ++col)
    EXPECT_EQ(Piece(0, col)->candy.Position, Position(0, float(col))) << col;
  // A belt whose first cell holds no piece does not move.
  Remove(0, 0);
  drop().useTransfer();
  Land();
  EXPECT_EQ(Keys()[3], ". A B");
}

TEST_F(DropTest, ALoopingBeltChainIsWalkedOnce) {
  // Bottom two rows: right, up, left, down, back to the start; no cell marks an end.
  Make(3, 4,
       {{"obj", kTransferObj},
        {"transfer", Transfer({". . .", ". . .", "LVUD#0 LHRL#0 .", "LHLR#1 LVDU#0 ."})}});
  std::vector<std::string> before = Keys();
  drop().useTransfer();
  Land();
  const std::vector<std::string> after = Keys();
  // The four cells turned one step: (0,0) -> (0,1) -> (1,1) -> (1,0) -> (0,0).
  EXPECT_EQ(after[3].substr(0, 3), "A A");
  EXPECT_EQ(after[2].substr(0, 3), "E B");
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
}

TEST_F(DropTest, APipeMovesItsPieceToTheEndAndFeedsNewPiecesFromBelow) {
  Make(3, 4,
       {{"obj", kTransferObj},
        {"transfer", Transfer({". . .", "JU#0 . .", "JU#0 . .", "JU#1 . ."})}});
  CandyObj* first = Piece(0, 0);
  Remove(1, 0);
  Remove(2, 0);
  drop().checkHui(0, 0);
  EXPECT_EQ(Piece(2, 0), first);
  ASSERT_NE(Piece(1, 0), nullptr);
  ASSERT_NE(Piece(0, 0), nullptr);
  EXPECT_NE(Piece(0, 0), first);
  EXPECT_EQ(Piece(1, 0)->candy.Key, "F");  // the spawn key
  Land();
  // The new pieces were made below the pipe's first cell and came in along it.
  EXPECT_NEAR(Piece(0, 0)->transform()->localPosition().y, 0.f, 1e-3);
  EXPECT_NEAR(Piece(2, 0)->transform()->localPosition().y, 2 * 0.76f, 1e-3);
  // An empty first cell gets a new piece at once, without a fall.
  Remove(0, 0);
  drop().checkHui();
  ASSERT_NE(Piece(0, 0), nullptr);
  EXPECT_FALSE(Piece(0, 0)->IsBusy());
}

// Gravity reads each cell's kind and transfer from the level once; a new level, a new table
// and a reset of the fault log must each be seen.
TEST_F(DropTest, CellFactsFollowEveryLoadTableAndLogReset) {
  Make(3, 4,
       {{"obj", kTransferObj},
        {"sub", Sub({"X X X", "X X X", "X E X", "X X X"})},
        {"transfer", Transfer({". . .", ". . .", ". . .", "JU#1 . LHLR#2"})}});
  EXPECT_TRUE(LevelCellFacts::AnyTransfer());
  EXPECT_EQ(LevelCellFacts::TransferFunction(0, 0), "1");
  EXPECT_EQ(LevelCellFacts::TransferMark(0, 0), "1");
  EXPECT_EQ(LevelCellFacts::TransferFunction(0, 2), "2");
  EXPECT_EQ(LevelCellFacts::TransferMark(0, 2), "2");
  EXPECT_EQ(LevelCellFacts::TransferFunction(0, 1), "");
  EXPECT_FALSE(LevelCellFacts::KindLetsDown(1, 1));
  EXPECT_TRUE(LevelCellFacts::KindLetsDown(1, 0));
  EXPECT_FALSE(LevelCellFacts::KindLetsDown(-1, 0));
  EXPECT_FALSE(LevelCellFacts::KindLetsDown(0, 3));

  // Another level of the same size, its pipe and its stopping cell moved one column on.
  WriteLevel(kLevel + 1, 3, 4,
             {{"obj", kTransferObj},
              {"sub", Sub({"X X X", "X X X", "E X X", "X X X"})},
              {"transfer", Transfer({". . .", ". . .", ". . .", ". JU#1 ."})}},
             kSpawn);
  DataManager::iSelectNowLv = kLevel + 1;
  ASSERT_TRUE(LevelManager::Instance().LoadLevelData());
  EXPECT_EQ(LevelCellFacts::TransferFunction(0, 0), "");
  EXPECT_EQ(LevelCellFacts::TransferFunction(0, 1), "1");
  EXPECT_EQ(LevelCellFacts::TransferFunction(0, 2), "");
  EXPECT_FALSE(LevelCellFacts::KindLetsDown(1, 0));
  EXPECT_TRUE(LevelCellFacts::KindLetsDown(1, 1));
  EXPECT_FALSE(DropController::isCanMove(1, 0));
  // The pipe's first cell is now (0, 1): emptied, it gets a new piece at once.
  Remove(0, 1);
  drop().checkHui();
  EXPECT_NE(Piece(0, 1), nullptr);

  // New tables: plain cells hold their pieces, pipes up read as belts, and a pipe down has no
  // row (read as none, logged once until the log is reset).
  DataManager& dm = DataManager::Instance();
  dm.dDataGameSub =
      dm.LoadData("", "GameSub", true, "kinds\nkey,isnull,ismovedown,\nX,N,N,\nE,Y,N,\n");
  dm.dDataGameTransfer =
      dm.LoadData("", "GameTransfer", true, "transfers\nkey,function,resType,type,\nJU,2,1,1,\n");
  EXPECT_FALSE(LevelCellFacts::KindLetsDown(0, 1));
  EXPECT_FALSE(DropController::isCanMove(2, 2));
  EXPECT_EQ(LevelCellFacts::TransferFunction(0, 1), "2");
  WriteLevel(
      kLevel + 2, 3, 4,
      {{"obj", kTransferObj}, {"transfer", Transfer({". . .", ". . .", ". . .", "JD#1 . ."})}},
      kSpawn);
  dm.dDataGameTransfer = dm.LoadData("", "GameTransfer", false, "");
  DataManager::iSelectNowLv = kLevel + 2;
  ASSERT_TRUE(LevelManager::Instance().LoadLevelData());
  dm.dDataGameTransfer =
      dm.LoadData("", "GameTransfer", true, "transfers\nkey,function,resType,type,\nJU,1,1,1,\n");
  engine::Log::Clear();
  auto faults = [] {
    size_t n = 0;
    for (const std::string& line : engine::Log::TakeLines())
      n += line.find("\"JD\"") != std::string::npos;
    return n;
  };
  EXPECT_EQ(LevelCellFacts::TransferFunction(0, 0), "");
  EXPECT_EQ(LevelCellFacts::TransferFunction(0, 0), "");
  EXPECT_EQ(faults(), 1u);
  BoardTables::ResetLog();
  EXPECT_EQ(LevelCellFacts::TransferFunction(0, 0), "");
  EXPECT_EQ(faults(), 1u);
  EXPECT_TRUE(LevelCellFacts::AnyTransfer());

  // A level without pipes or belts: the pipe pass and the belts have nothing to do.
  dm.dDataGameTransfer = dm.LoadData("", "GameTransfer", false, "");
  WriteLevel(kLevel + 3, 3, 4, {{"obj", kTransferObj}}, kSpawn);
  DataManager::iSelectNowLv = kLevel + 3;
  ASSERT_TRUE(LevelManager::Instance().LoadLevelData());
  EXPECT_FALSE(LevelCellFacts::AnyTransfer());
  Remove(0, 1);
  drop().checkHui();
  EXPECT_EQ(Piece(0, 1), nullptr);
}

// A piece's and a top's gravity flags are read once per key; every key answers as the table
// does, a replaced table is read afresh and a reset log hears of a missing row again.
TEST_F(DropTest, PieceAndTopFlagsAnswerAsTheirTablesThroughReplacementAndLogReset) {
  Make(3, 4, {{"obj", kTransferObj}});
  struct Flag {
    const ConfigTable& (*table)();
    const char* column;
  };
  for (const Flag& f :
       {Flag{BoardTables::GameObj, "iscanmovedown"}, Flag{BoardTables::GameTop, "downmove"},
        Flag{BoardTables::GameTop, "downremove"}}) {
    SCOPED_TRACE(f.column);
    BoardFlag flag(f.table, f.column);
    for (int pass = 0; pass < 2; ++pass)
      for (const ConfigTable::Row& row : f.table())
        EXPECT_EQ(flag(row.key()), BoardTables::Yes(f.table(), row.key(), f.column)) << row.key();
  }

  DataManager& dm = DataManager::Instance();
  BoardFlag mayFall(BoardTables::GameObj, "iscanmovedown");
  ASSERT_TRUE(mayFall("A"));
  ASSERT_TRUE(DropController::isCanMove(0, 0));  // an A at rest
  std::string pieces = engine::Resources::LoadText("Data/GameObj");
  const std::string a = "\nA,1,,1,N,,,Y,Y,Y,Y,";
  ASSERT_NE(pieces.find(a), std::string::npos);
  pieces.replace(pieces.find(a), a.size(), "\nA,1,,1,N,,,Y,Y,Y,N,");
  dm.dDataGameObj = dm.LoadData("", "GameObj", true, pieces);
  EXPECT_FALSE(mayFall("A"));
  EXPECT_FALSE(DropController::isCanMove(0, 0));
  EXPECT_TRUE(DropController::isCanMove(1, 1));  // an E

  engine::Log::Clear();
  auto faults = [] {
    size_t n = 0;
    for (const std::string& line : engine::Log::TakeLines())
      n += line.find("\"QQ\"") != std::string::npos;
    return n;
  };
  EXPECT_FALSE(mayFall("QQ"));
  EXPECT_FALSE(mayFall("QQ"));
  EXPECT_EQ(faults(), 1u);
  BoardTables::ResetLog();
  EXPECT_FALSE(mayFall("QQ"));
  EXPECT_EQ(faults(), 1u);
}

TEST_F(DropTest, ADoorExitTakesThePieceOfItsEntranceAndTheEntranceColumnFalls) {
  Make(3, 4,
       {{"obj", kTransferObj},
        {"top",
         {"@#0#0# @#0#0# O#1#0000#", "@#0#0# @#0#0# @#0#0#", "@#0#0# @#0#0# @#0#0#",
          "I#2#0000# I#1#0000# @#0#0#"}}});
  CandyObj* entrance = Piece(0, 1);  // the entrance of door 1 (the one at (0, 0) is door 2)
  CandyObj* above = Piece(1, 1);
  Remove(3, 2);
  drop().Door(3, 2);
  EXPECT_EQ(Piece(3, 2), entrance);
  EXPECT_EQ(Piece(0, 1), above);  // the entrance's column closed its gap
  // An occupied exit takes nothing.
  CandyObj* next = Piece(0, 1);
  drop().Door(3, 2);
  EXPECT_EQ(Piece(0, 1), next);
}

}  // namespace

// ---- the piece pool -------------------------------------------------------------------------

// Pieces that leave the board come back as the refill's new pieces: no new engine object is
// made for a whole column, yet every Ref to a piece that left reads null, also where its memory
// now serves a new piece, and the new piece is set up like one made from the template.
TEST_F(DropTest, ARefilledColumnReusesThePiecesThatLeftAndOldRefsToThemReadNull) {
  Make(3, 4, {{"obj", Obj({"A C D", "B D C", "A E B", "A C E"})}});
  CandySpawner& spawner = *CandySpawner::spawn;
  std::vector<engine::Ref<CandyObj>> gone;
  std::vector<engine::Ref<engine::GameObject>> goneParts;
  std::vector<CandyObj*> memory;
  for (int row = 0; row < 4; ++row) {
    CandyObj* piece = Piece(row, 1);
    ASSERT_NE(piece, nullptr);
    piece->ShowTips(0);                                          // a marker left showing
    piece->render->transform()->SetLocalScale({0.2f, 0.2f, 1});  // half-way through its pop
    gone.emplace_back(piece);
    goneParts.push_back(piece->render);
    memory.push_back(piece);
    piece->RemoveFromList(row, 1);
    piece->DespawnCandy();
  }
  EXPECT_TRUE(gone[0]);  // the frame in which they left still sees them
  Frame();
  for (size_t i = 0; i < gone.size(); ++i) {
    EXPECT_FALSE(gone[i]) << i;
    EXPECT_FALSE(goneParts[i]) << i;
  }
  EXPECT_EQ(spawner.PooledCount(), 4u);

  const uint64_t made = engine::Object::ConstructedCount();
  drop().AddNewCandyByCol(1, 1);
  EXPECT_EQ(engine::Object::ConstructedCount(), made);
  EXPECT_EQ(spawner.PooledCount(), 0u);
  for (int row = 0; row < 4; ++row) {
    CandyObj* piece = Piece(row, 1);
    ASSERT_NE(piece, nullptr) << row;
    EXPECT_NE(std::find(memory.begin(), memory.end(), piece), memory.end()) << row;
    EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
    EXPECT_EQ(piece->candy.Key, "F");
    EXPECT_EQ(piece->candy.Position, Position(float(row), 1));
    ASSERT_TRUE(piece->render);
    EXPECT_EQ(piece->render->transform()->localScale().x, 1.0f);
    ASSERT_TRUE(piece->Tips);
    EXPECT_FALSE(piece->Tips->activeSelf());
    EXPECT_EQ(piece->candyObjAnim->candyObjScript.get(), piece);
  }
  for (const auto& ref : gone) EXPECT_FALSE(ref);
  Land();
  EXPECT_FALSE(AnyBusy());
}
