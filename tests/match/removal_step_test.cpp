// The removal step of a tick: what holds it (busy tops, a swap being resolved), what it leaves
// to later ticks (busy pieces), the combo step of a removing pass, the swapped-piece check, the
// firing of marks set elsewhere, and the two grid queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MatchBoard.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/res/Resources.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

using S = CandyState;

class RemovalStepTest : public MatchBoardTest {};

TEST_F(RemovalStepTest, AGroupAtRestGoesOnTheFirstTickWhileAnotherColumnStillFalls) {
  ASSERT_TRUE(Make({". . . . .", ". . . . B", "A A A . ."}));
  CandyObj* falling = Piece(1, 4);
  falling->candy.State = S::MOVE;
  falling->Tips->SetActive(true);
  logic_->isTouch = false;

  rc_->CheckRemove();
  for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
  EXPECT_EQ(falling->candy.State, S::MOVE);
  // A busy piece hides its hint, yet input reopens for this tick.
  EXPECT_FALSE(falling->Tips->activeSelf());
  EXPECT_TRUE(logic_->isTouch);
  EXPECT_EQ(SoundController::iSonudLv, 2);

  // The removed pieces leave the board in the frames that follow.
  StepFor(0.3);
  for (int col = 0; col < 3; ++col) EXPECT_EQ(Piece(0, col), nullptr) << col;
}

TEST_F(RemovalStepTest, AJumpingOrLandingFleaHoldsTheWholeStepAndInput) {
  ASSERT_TRUE(Make({"./T . . .", "A A A ."}));
  TopObj* flea = TopSpawner::spawn->TopAt(1, 0);
  ASSERT_NE(flea, nullptr);
  Piece(0, 1)->candy.isCheck = true;
  Piece(0, 3)->candy.isProtect = true;

  for (bool TopObj::*busy : {&TopObj::isJump, &TopObj::LockTop}) {
    flea->*busy = true;
    logic_->isTouch = true;
    for (int tick = 0; tick < 3; ++tick) rc_->_CheckRemove();
    EXPECT_FALSE(logic_->isTouch);
    for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::NONE) << col;
    // Nothing of the step ran past the settle scan: both flags keep their values.
    EXPECT_TRUE(Piece(0, 1)->candy.isCheck);
    EXPECT_TRUE(Piece(0, 3)->candy.isProtect);
    flea->*busy = false;
  }

  rc_->_CheckRemove();
  EXPECT_TRUE(logic_->isTouch);
  for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
  EXPECT_FALSE(Piece(0, 3)->candy.isProtect);
}

TEST_F(RemovalStepTest, WhileASwapIsResolvedNoPassRunsButInputReopensAndProtectionEnds) {
  ASSERT_TRUE(Make({". . . .", "A A A ."}));
  rc_->isChange = true;
  Piece(0, 3)->candy.isProtect = true;
  logic_->isTouch = false;

  rc_->_CheckRemove();
  rc_->Check();
  for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::NONE) << col;
  EXPECT_TRUE(logic_->isTouch);
  EXPECT_FALSE(Piece(0, 3)->candy.isProtect);
  EXPECT_EQ(SoundController::iSonudLv, 1);

  rc_->isChange = false;
  rc_->_CheckRemove();
  for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
}

TEST_F(RemovalStepTest, OnlyARemovingPassPlaysTheComboSoundAndRaisesTheLevel) {
  ASSERT_TRUE(Make({". . . .", ". . . ."}));
  rc_->_CheckRemove();
  EXPECT_EQ(SoundController::iSonudLv, 1);
  EXPECT_EQ(CalcScore::_iCombo, 1);
  EXPECT_TRUE(Played().empty());

  // A piece another rule put into REMOVE between two ticks goes with the next pass, and that
  // pass counts as a removing pass.
  Piece(1, 2)->candy.State = S::REMOVE;
  rc_->_CheckRemove();
  EXPECT_EQ(StateAt(1, 2), S::REMOVING);
  EXPECT_EQ(SoundController::iSonudLv, 2);
  EXPECT_EQ(CalcScore::_iCombo, 2);
  EXPECT_EQ(Played(), std::vector<std::string>{"Audio/combo_sound1"});
}

TEST_F(RemovalStepTest, TheComboLevelStopsAt13) {
  ASSERT_TRUE(Make({". . . .", ". . . ."}));
  SoundController::iSonudLv = 13;
  CalcScore::iCombo = 13;
  for (int col = 0; col < 2; ++col) {
    engine::Clock::AdvanceVirtual(400);
    Piece(0, col)->candy.State = S::REMOVE;
    rc_->Check();
    EXPECT_EQ(SoundController::iSonudLv, 13);
    EXPECT_EQ(CalcScore::_iCombo, 13);
  }
}

TEST_F(RemovalStepTest, TheSwappedPiecesGroupsGoInTheSwapWithoutRaisingTheCombo) {
  // The dragged A at (1, 2) goes down into (0, 2); the B it meets goes up into the B line.
  ASSERT_TRUE(Make({". . . . .", "B B A . .", "A A B . ."}));
  Swap(1, 2, 0, 2);
  for (int col = 0; col < 3; ++col) {
    EXPECT_EQ(StateAt(0, col), S::REMOVING) << "A line, column " << col;
    EXPECT_EQ(StateAt(1, col), S::REMOVING) << "B line, column " << col;
  }
  EXPECT_EQ(SoundController::iSonudLv, 1);
  EXPECT_TRUE(Played().empty());
}

TEST_F(RemovalStepTest, DebugPlayAndThePandaSwapSkipTheSwappedPieceCheck) {
  ASSERT_TRUE(Make({". . . .", "A A A ."}));
  for (bool* mode : {&DataManager::isPlayDebug, &DataManager::isPanda}) {
    *mode = true;
    rc_->CheckObj(Piece(0, 1));
    for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::NONE) << col;
    *mode = false;
  }
  rc_->CheckObj(Piece(0, 1));
  for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
}

TEST_F(RemovalStepTest, ASpecialFromASwapStaysProtectedUntilTheEndOfTheNextStep) {
  ASSERT_TRUE(Make({". . . . .", ". A . . .", "A B A A ."}));
  Swap(1, 1, 0, 1);
  CandyObj* special = Piece(0, 1);
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->candy.skillType, SkillType::V_SKILL);
  EXPECT_TRUE(special->candy.isProtect);
  rc_->_CheckRemove();
  EXPECT_FALSE(special->candy.isProtect);
}

TEST_F(RemovalStepTest, TheFourthPieceBesideALineOfThreeStaysWithItsCheckFlagUntilTheNextStep) {
  ASSERT_TRUE(Make({". . . .", ". A . .", "A A A ."}));
  // (1, 1) joins the group through the line's middle but lies on no line of three.
  rc_->Check();
  for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
  CandyObj* beside = Piece(1, 1);
  EXPECT_EQ(beside->candy.State, S::NONE);
  EXPECT_TRUE(beside->candy.isCheck);
  rc_->_CheckRemove();
  EXPECT_FALSE(beside->candy.isCheck);
  EXPECT_EQ(beside->candy.State, S::NONE);
}

TEST_F(RemovalStepTest, ARepeatedPassOnARestedBoardKeepsItsMarksAndSeesEveryChange) {
  // Three A in an L: one group, on no line of three, so a pass marks it and fires nothing.
  const std::vector<std::string> rows = {". . . .", "A . . .", "A A . ."};
  auto expectMarks = [this](bool corner, bool above, bool right, const char* when) {
    EXPECT_EQ(Piece(0, 0)->candy.isCheck, corner) << when;
    EXPECT_EQ(Piece(1, 0)->candy.isCheck, above) << when;
    EXPECT_EQ(Piece(0, 1)->candy.isCheck, right) << when;
  };
  // Each change is made behind the board's back (no spawner call), then must be seen.
  struct Case {
    const char* name;
    void (*change)(RemovalStepTest&);
  };
  const Case cases[] = {
      {"a piece's kind changed in place",
       [](RemovalStepTest& t) {
         CandyObj* a = t.Piece(0, 0);
         CandyObj* p = t.Piece(0, 2);
         p->candy.Key = a->candy.Key;
         p->candy.CandyType = a->candy.CandyType;
       }},
      {"two pieces exchanged in the grid",
       [](RemovalStepTest& t) {
         CandyObj* up = t.Piece(1, 0);
         CandyObj* p = t.Piece(0, 2);
         std::swap(up->candy.Position, p->candy.Position);
         CandySpawner::spawn->CandyObjArray.Set(0, 2, up);
         CandySpawner::spawn->CandyObjArray.Set(1, 0, p);
       }},
  };
  int level = 930;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Make(rows, level++));
    for (int pass = 0; pass < 3; ++pass) {
      rc_->_CheckRemove();
      expectMarks(false, true, true, "rested board");
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(row, col), S::NONE) << row << col;
    }
    c.change(*this);
    rc_->_CheckRemove();
    for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
  }

  // A protected corner starts no group, so the group is found from its right-hand piece and
  // the marks move; once the protection ends they are as before.
  ASSERT_TRUE(Make(rows, level++));
  rc_->_CheckRemove();
  rc_->_CheckRemove();
  Piece(0, 0)->candy.isProtect = true;
  rc_->_CheckRemove();
  expectMarks(true, false, true, "corner protected");
  rc_->_CheckRemove();
  expectMarks(false, true, true, "protection over");
  EXPECT_EQ(SoundController::iSonudLv, 1);
}

TEST_F(RemovalStepTest, APassMarksAndFiresAsTheGroupSearchFromEveryPieceInScanOrder) {
  // Each board is built twice: on the first every piece is handed to the group search in scan
  // order and nothing fires, which is what a pass marks; on the second a whole pass runs. Most
  // boards hold no line, so the pass must leave exactly the search's isCheck marks; where the
  // search marks a removal or a special, the pass must have fired it.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    void (*change)();  // made on both boards before the search and the pass, or null
    std::vector<std::pair<int, int>> gone;  // cells the pass clears besides the search's marks
  };
  const Case cases[] = {
      {"an L of three on no line", {". . . .", "A . . .", "A A . ."}, nullptr, {}},
      {"a zigzag of four on no line", {"A . . .", "A A . .", ". A . ."}, nullptr, {}},
      {"two pairs beside each other", {". . . .", "A B . .", "A B . ."}, nullptr, {}},
      {"a row of three on the right edge", {". . . .", ". . . .", ". A A A"}, nullptr, {}},
      {"a column of three on the top row", {". . . B", ". . . B", ". . . B"}, nullptr, {}},
      {"a line found only after a quiet group", {"A . . B", "A A . B", ". . . B"}, nullptr, {}},
      {"a line whose end piece falls",
       {". . . .", "A . . .", "A A A ."},
       [] { Piece(0, 2)->candy.State = S::MOVE; },
       {}},
      {"a line of three and a fourth beside it", {". . . .", ". A . .", "A A A ."}, nullptr, {}},
      {"a line under a blocking top", {". . . .", "A A A/T ."}, nullptr, {}},
      {"a line of pieces that only match plain ones", {". . . .", "S S S ."}, nullptr, {}},
      {"a piece marked for removal before the pass",
       {". . . .", ". B . ."},
       [] { Piece(0, 1)->candy.State = S::REMOVE; },
       {}},
      {"a cake on the exit", {". . . .", ". DG/S . ."}, nullptr, {{0, 1}}},
      // The piece on (0, 1) is recorded on the empty cell (1, 1), between two A of row 1: the
      // search goes by where a piece is recorded, so it lies on a line there.
      {"a piece recorded on another cell",
       {". . . .", "A _ A .", "A A B ."},
       [] { Piece(0, 1)->candy.Position = Position(1, 1); },
       {}},
  };
  struct Seen {
    bool piece = false;
    S state = S::NONE;
    bool checked = false;
    SkillType skill = SkillType::NONE;
  };
  int level = 950;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int height = int(c.rows.size());
    int width = 0;
    for (std::istringstream in(c.rows[0]); !in.eof();) {
      std::string t;
      if (in >> t) ++width;
    }

    ASSERT_TRUE(Make(c.rows, level++));
    if (c.change) c.change();
    for (int col = 0; col < width; ++col)
      for (int row = 0; row < height; ++row)
        if (CandyObj* p = Piece(row, col)) rc_->CheckCreateSkillAndRemove(p);
    std::vector<Seen> search(size_t(height * width));
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col)
        if (const CandyObj* p = Piece(row, col))
          search[size_t(row * width + col)] = {true, p->candy.State, p->candy.isCheck,
                                               p->candy.skillType};

    ASSERT_TRUE(Make(c.rows, level++));
    if (c.change) c.change();
    std::vector<CandyObj*> before(size_t(height * width));
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col) before[size_t(row * width + col)] = Piece(row, col);
    rc_->Check();
    bool fired = false;
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) {
        const Seen& want = search[size_t(row * width + col)];
        CandyObj* p = before[size_t(row * width + col)];
        if (!want.piece) continue;
        const bool gone =
            std::find(c.gone.begin(), c.gone.end(), std::pair{row, col}) != c.gone.end();
        if (gone || want.state == S::REMOVE) {
          fired = fired || want.state == S::REMOVE;
          EXPECT_NE(StateAt(row, col), S::NONE) << row << "," << col;
        } else if (want.state == S::CHANGE) {
          fired = true;
          EXPECT_EQ(p->candy.skillType, want.skill) << row << "," << col;
        } else {
          EXPECT_EQ(Piece(row, col), p) << row << "," << col;
          EXPECT_EQ(p->candy.State, want.state) << row << "," << col;
          EXPECT_EQ(p->candy.isCheck, want.checked) << row << "," << col;
        }
      }
    }
    // A pass that fired a mark raises the combo level; a quiet one leaves it.
    EXPECT_EQ(SoundController::iSonudLv, fired ? 2 : 1);
  }
}

TEST_F(RemovalStepTest, WhichKeysFormLinesFollowsEveryNewPieceTableAcrossSteps) {
  ASSERT_TRUE(Make({". . . .", "A A . ."}));
  DataManager& dm = DataManager::Instance();
  const ConfigTable pieces = dm.dDataGameObj;
  std::string text = engine::Resources::LoadText("Data/GameObj");
  const std::string plainA = "\nA,1,,1,N,,,Y,Y,";
  const size_t at = text.find(plainA);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, plainA.size(), "\nA,1,,1,N,,,Y,N,");  // "remove" N: A forms no lines
  // The A on (0, 2) is made in place, behind the spawner's back.
  auto makeLine = [this] {
    CandyObj* p = Piece(0, 2);
    p->candy.Key = "A";
    p->candy.CandyType = Piece(0, 0)->candy.CandyType;
  };

  // A's rules are read on a pass that finds no line, then its table changes under the step.
  rc_->_CheckRemove();
  dm.dDataGameObj = dm.LoadData("", "GameObj", true, text);
  makeLine();
  for (int step = 0; step < 2; ++step) {
    rc_->_CheckRemove();
    for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::NONE) << step << "," << col;
  }
  dm.dDataGameObj = pieces;  // the same contents as the rules were first read from
  rc_->_CheckRemove();
  for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
}

// ---- grid queries ---------------------------------------------------------------------------

TEST_F(RemovalStepTest, CheckCandyNullAndCheckTopNull) {
  // Row 1: an empty cell, a hole, a cover over a piece; row 0: a colour, a chocolate, a bomb.
  ASSERT_TRUE(Make({"_ # A/Z", "A CHO B"}));
  Piece(0, 2)->candy.CandyType = 100;
  struct Case {
    int x, y;
    bool any, ordinary;
    const char* what;
  } cases[] = {
      {-1, 0, false, false, "below the board"},
      {0, 3, false, false, "right of the board"},
      {2, 0, false, false, "above the board"},
      {1, 0, false, false, "an empty cell"},
      {1, 1, false, false, "a hole"},
      {0, 0, true, true, "a colour"},
      {0, 1, true, false, "a chocolate (type 12)"},
      {0, 2, true, true, "a colour bomb (100)"},
      {1, 2, true, true, "a piece under a cover"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RemoveControlle::CheckCandyNull(c.x, c.y, false), c.any) << c.what;
    EXPECT_EQ(RemoveControlle::CheckCandyNull(c.x, c.y, true), c.ordinary) << c.what;
  }
  EXPECT_TRUE(RemoveControlle::CheckTopNull(1, 2, false));
  EXPECT_FALSE(RemoveControlle::CheckTopNull(0, 2, true));
  EXPECT_FALSE(RemoveControlle::CheckTopNull(1, 3, false));

  // While a start board is planned the queries read the planned keys.
  CandySpawner& spawner = *CandySpawner::spawn;
  spawner.b_CandyObjArray = true;
  spawner._CandyObjArray = BoardGrid<std::string>(2, 3);
  spawner._CandyObjArray.Set(0, 0, "CHO");
  spawner._CandyObjArray.Set(0, 1, "C");
  spawner._CandyObjArray.Set(0, 2, "G");
  EXPECT_TRUE(RemoveControlle::CheckCandyNull(0, 0, false));
  EXPECT_FALSE(RemoveControlle::CheckCandyNull(0, 0, true));
  EXPECT_TRUE(RemoveControlle::CheckCandyNull(0, 1, true));
  // A planned bomb is told by its table type (8), not by the 100 a bomb piece carries.
  EXPECT_TRUE(RemoveControlle::CheckCandyNull(0, 2, false));
  EXPECT_FALSE(RemoveControlle::CheckCandyNull(0, 2, true));
  EXPECT_FALSE(RemoveControlle::CheckCandyNull(1, 2, false));  // a piece, but no planned key
  spawner._CandyObjArray = {};
  EXPECT_FALSE(RemoveControlle::CheckCandyNull(0, 1, false));
  spawner.b_CandyObjArray = false;
}

TEST_F(RemovalStepTest, NoPieceGridNoStep) {
  ASSERT_TRUE(Make({"A A A"}));
  CandySpawner::spawn->CandyObjArray = {};
  logic_->isTouch = false;
  rc_->CheckRemove();
  EXPECT_FALSE(logic_->isTouch);
}

}  // namespace
