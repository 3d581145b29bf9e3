// The removal of a piece on a built board: the stagger before the credit, covers that shield
// the piece, obstacles that absorb the hit, the next-level replacement, the jam laid under a
// piece, the match pop-up, and a removal that fails part-way still taking the piece off the
// board. The frame loop is switched off, so only the removal moves pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTest.h"
#include "Driver.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/store/Prefs.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "level/Bubble.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/CalcScore.h"
#include "obstacles/BarrierObj.h"

namespace {

// A 3 x 4 board without a ready line; the left column's A, A, B, A gives the start board its
// one move. Refills are "F". The top row, left to right, is where most tests remove.
const std::vector<std::string> kObj = {
    "A#@#0#@# C#@#0#@# D#@#0#@#",  // row 3
    "B#@#0#@# D#@#0#@# C#@#0#@#",  // row 2
    "A#@#0#@# C#@#0#@# D#@#0#@#",  // row 1
    "A#@#0#@# D#@#0#@# C#@#0#@#",  // row 0
};

class RemovalTest : public BoardTest {
 protected:
  void Make(const Layers& extra = {}) {
    Layers layers = extra;
    if (!layers.count("obj")) layers["obj"] = kObj;
    WriteLevel(941, 3, 4, layers, R"({"F": 1})");
    const bool built = Build(941);
    std::string log;
    for (const std::string& line : engine::Log::TakeLines()) log += line + "\n";
    ASSERT_TRUE(built) << log;
    ASSERT_TRUE(GameLogic::action);
    GameLogic::action->SetEnabled(false);
    CalcScore::iCombo = 1;
  }
  // Frames until `done` holds (at most `limit`); the number of frames stepped.
  template <typename F>
  static int FramesUntil(F done, int limit = 120) {
    int n = 0;
    while (!done() && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
  static std::string TopRow(const std::string& top) { return top + "#0#0# @#0#0# @#0#0#"; }
};

// The stagger: RemoveIndex x 0.05 s before the credit, a zero stagger one frame; then the pop,
// the shrink and 0.1 s more before the slot is emptied and the object goes.
TEST_F(RemovalTest, TheCreditWaitsTheStaggerAndThePieceThenLeavesTheBoard) {
  struct Case {
    float removeIndex;
    int frames;  // at 60 frames a second
  };
  for (const Case& c : {Case{0, 1}, Case{1, 3}, Case{4, 12}}) {
    SCOPED_TRACE("RemoveIndex " + std::to_string(c.removeIndex));
    Make();
    CandyObj* piece = Piece(3, 2);
    ASSERT_NE(piece, nullptr);
    engine::Ref<CandyObj> ref(piece);
    piece->candy.RemoveIndex = c.removeIndex;
    piece->Destroy();
    EXPECT_EQ(piece->candy.State, CandyState::REMOVING);
    EXPECT_FALSE(piece->isFly);
    EXPECT_EQ(FramesUntil([&] { return !ref || ref->isFly; }), c.frames);
    EXPECT_EQ(piece->candy.RemoveIndex, 1);
    EXPECT_EQ(Piece(3, 2), piece) << "the piece holds its slot until its pop has ended";
    FramesUntil([&] { return !ref; }, 30);
    EXPECT_FALSE(ref) << "the object is destroyed";
    EXPECT_NE(Piece(3, 2), piece);
    TearDown();
    SetUp();
  }
}

TEST_F(RemovalTest, ASecondHitDuringARemovalOnlyDropsItsStagger) {
  Make();
  CandyObj* piece = Piece(3, 2);
  piece->candy.RemoveIndex = 4;
  piece->Destroy();
  piece->Destroy();
  EXPECT_EQ(piece->candy.RemoveIndex, 0);
  EXPECT_EQ(piece->candy.State, CandyState::REMOVING);
  // The wait already running is not shortened.
  EXPECT_EQ(FramesUntil([&] { return piece->isFly; }), 12);
}

// A cover whose "downremove" is not "Y" takes the hit and the piece stays, at rest; one with
// "Y" is hit too and the removal goes on. A piece sliding into a square merge is never shielded.
TEST_F(RemovalTest, ACoverThatDoesNotPassTheHitDownShieldsThePiece) {
  struct Case {
    const char* top;
    bool removeMove;
    bool shielded;
  };
  const Case cases[] = {
      {"Z", false, true},  {"X1", false, true}, {"T", false, false},
      {"S", false, false}, {"Z", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("cover ") + c.top + (c.removeMove ? ", square merge" : ""));
    Make({{"top", {TopRow(c.top)}}});
    CandyObj* piece = Piece(3, 0);
    ASSERT_NE(piece, nullptr);
    piece->candy.isRemoveMove = c.removeMove;
    piece->candy.RemoveIndex = 3;
    piece->Destroy();
    if (c.shielded) {
      EXPECT_EQ(piece->candy.State, CandyState::NONE);
      EXPECT_EQ(piece->candy.RemoveIndex, 1);
      for (int i = 0; i < 30; ++i) Frame();
      EXPECT_EQ(Piece(3, 0), piece);
      EXPECT_FALSE(piece->isFly) << "a shielded piece is not credited";
    } else {
      EXPECT_EQ(piece->candy.State, CandyState::REMOVING);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(RemovalTest, ACannonAbsorbsTheHitAndStays) {
  std::vector<std::string> obj = kObj;
  obj[0] = "A#@#0#@# C#@#0#@# FSQ#@#0#@#";
  Make({{"obj", obj}});
  CandyObj* cannon = Piece(3, 2);
  ASSERT_NE(cannon, nullptr);
  ASSERT_EQ(cannon->candy.Key, "FSQ");
  cannon->Destroy();
  EXPECT_EQ(cannon->candy.State, CandyState::NONE);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Piece(3, 2), cannon);
  EXPECT_FALSE(cannon->isFly);
}

// A piece whose key has a next level is replaced in the same frame by a protected piece of
// that key, and credited once.
TEST_F(RemovalTest, APieceWithANextLevelIsReplacedAtOnce) {
  std::vector<std::string> obj = kObj;
  obj[0] = "A#@#0#@# C#@#0#@# GD2#@#0#@#";
  Make({{"obj", obj}});
  CandyObj* jelly = Piece(3, 2);
  ASSERT_NE(jelly, nullptr);
  ASSERT_EQ(jelly->candy.Key, "GD2");
  jelly->Destroy();
  EXPECT_EQ(jelly->candy.State, CandyState::REMOVEEND);
  EXPECT_TRUE(jelly->isFly);
  CandyObj* next = Piece(3, 2);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, jelly);
  EXPECT_EQ(next->candy.Key, "GD");
  EXPECT_TRUE(next->candy.isProtect);
  EXPECT_EQ(next->candy.State, CandyState::NONE);
}

TEST_F(RemovalTest, ALayingRemovalPutsAJamTileUnderAnEmptyCell) {
  Make();
  CandyObj* piece = Piece(3, 1);
  piece->candy.islaying = true;
  piece->Destroy();
  BarrierObj* jam = GribSpawner::spawn->BarrierAt(3, 1);
  ASSERT_NE(jam, nullptr);
  EXPECT_EQ(jam->barrier.Key, "PDB");
}

// The match pop-up of a removed piece: its score plus 60 for every combo level above 1; none
// for a blast removal. The pop-up credits its score to the level.
TEST_F(RemovalTest, TheMatchPopupAddsSixtyPerComboLevelAboveOne) {
  struct Case {
    int combo;
    bool blast;
    int score;
  };
  for (const Case& c : {Case{3, false, 180}, Case{1, false, 60}, Case{3, true, 0}}) {
    SCOPED_TRACE("combo " + std::to_string(c.combo) + (c.blast ? ", blast" : ""));
    Make();
    CalcScore::iCombo = c.combo;
    CandyObj* piece = Piece(3, 1);
    piece->candy.isPostMergeCandy = true;
    piece->candy.imergeScore = 60;
    piece->candy.isSkillRemove = c.blast;
    const int before = LevelManager::LevelScore;
    piece->Destroy();
    EXPECT_EQ(LevelManager::LevelScore - before, c.score);
    TearDown();
    SetUp();
  }
}

// A damaged daily-challenge slot in the store (read when the removed candy feeds the challenge
// counters) is dropped with its line, and the piece leaves the board instead of holding its
// column in REMOVING.
TEST_F(RemovalTest, ARemovalThatFailsPartWayStillTakesThePieceOffTheBoard) {
  Make();
  DataManager::Instance().SaveDBKey(DBKey::ChallengeSlot(1), 99);  // no such challenge
  CandyObj* piece = Piece(3, 2);
  ASSERT_EQ(piece->candy.Key, "D");
  engine::Ref<CandyObj> ref(piece);
  piece->Destroy();
  FramesUntil([&] { return !ref; }, 30);
  EXPECT_FALSE(ref) << "the piece is gone";
  EXPECT_NE(Piece(3, 2), piece);
  EXPECT_TRUE(engine::Log::Contains("which has no row of Data/Challenge: dropped"));
  EXPECT_FALSE(engine::Log::Contains("error CandyObj :"));
}

// A floor-tile level counts, at every credit, the cells still to cover into its counters, and
// wins when a removal lays the last tile.
TEST_F(RemovalTest, LayingTheLastFloorTileWinsAFloorTileLevel) {
  const std::string tile = "PDB#0# PDB#0# PDB#0#";
  Make({{"barrier", {"PDB#0# N#0# PDB#0#", tile, tile, tile}}});
  LevelManager::Instance().bDIBAN = true;
  PassLevel* rules = PassLevel::action.get();
  ASSERT_NE(rules, nullptr);
  ASSERT_EQ(rules->AllTargetBubbles.size(), 1u);
  const Bubble* counter = rules->AllTargetBubbles[0].get();

  Piece(3, 2)->Destroy();
  FramesUntil([] { return !Piece(3, 2); });
  EXPECT_EQ(rules->olddibancount, 1);
  EXPECT_EQ(counter->value, 1);
  EXPECT_FALSE(PassLevel::isWinFlag);

  CandyObj* last = Piece(3, 1);
  last->candy.islaying = true;
  last->Destroy();
  FramesUntil([&] { return last->isFly; });
  EXPECT_EQ(rules->olddibancount, 0);
  EXPECT_EQ(counter->value, 0);
  EXPECT_TRUE(PassLevel::isWinFlag);
}

TEST_F(RemovalTest, TheDestroyCommandStartsTheRemovalOfTheCellsPiece) {
  Driver driver(DriverOptions{});
  Make({{"top", {TopRow("Z")}}});
  Driver::Json answer = driver.Execute("destroy 3 2");
  ASSERT_FALSE(answer.contains("error")) << answer.dump();
  EXPECT_EQ(answer["key"], "D");
  EXPECT_EQ(answer["state"], "REMOVING");
  EXPECT_EQ(driver.Execute("destroy 3 0")["state"], "NONE") << "the cover takes the hit";
  for (const char* bad : {"destroy 4 0", "destroy -1 0", "destroy 3", "destroy a b"})
    EXPECT_TRUE(driver.Execute(bad).contains("error")) << bad;
}

}  // namespace
