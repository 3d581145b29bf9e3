// The dead-board test and the reshuffle it asks the level rules for, on small fixture boards:
// the pieces are dealt again onto a board with a move and no ready line, specials and locked
// pieces stay, no reshuffle after the last move, and a board that no deal can save is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "MatchBoard.h"
#include "board/DropController.h"
#include "level/CandyShuffleParent.h"
#include "level/PassLevel.h"
#include "obstacles/TopObj.h"
#include "ui/UI.h"

namespace {

class ReshuffleTest : public MatchBoardTest {
 protected:
  void SetUp() override {
    MatchBoardTest::SetUp();
    PassLevel::isWinFlag = false;
    PassLevel::isLoseFlag = false;
    DataManager::bSkillIng = false;
  }
  void TearDown() override {
    PassLevel::action.reset();
    CandyShuffleParent::action.reset();
    PassLevel::isLoseFlag = false;
    MatchBoardTest::TearDown();
  }
  // The level rules beside the board, with `moves` left.
  PassLevel* Rules(int moves) {
    LevelManager::iNowMove = moves;
    rules_ = engine::GameObject::Create("PassLevel")->AddComponent<PassLevel>();
    PassLevel::action = rules_;
    engine::World::StepHeadless();  // its start (which clears the level's flags) has run
    PassLevel::isLoseFlag = false;
    return rules_;
  }
  // The keys of the board, the top row first.
  static std::vector<std::string> Keys() {
    std::vector<std::string> out;
    const auto size = LevelManager::Instance().GribVisibleSize;
    for (int r = size.height - 1; r >= 0; --r)
      for (int c = 0; c < size.width; ++c) {
        CandyObj* p = Piece(r, c);
        out.push_back(p ? p->candy.Key : "-");
      }
    return out;
  }
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  PassLevel* rules_ = nullptr;
};

TEST_F(ReshuffleTest, ADeadBoardIsDealtAgainOntoABoardWithAMove) {
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}));
  PassLevel* rules = Rules(7);
  const std::vector<std::string> before = Keys();
  ASSERT_FALSE(rc_->CheckStalemate(false, false, false));
  rc_->CheckStalemateGoIEnumerator(true);
  EXPECT_TRUE(rules->isRestChange);
  // While it runs the dead-board test waits.
  rc_->CheckStalemateGoIEnumerator(true);
  StepFor(4);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_EQ(Sorted(Keys()), Sorted(before));
  EXPECT_FALSE(rc_->CheckThreeRemove());
  const auto move = rc_->CheckStalemate(false, false, false);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->size(), 3u);
  EXPECT_EQ(LevelManager::iNowMove, 7);
  const std::vector<std::string> played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/candy_shuffling"), 1);
  // Every piece flew to its cell and stands where the grid has it.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      CandyObj* p = Piece(r, c);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->candy.Position, Position(float(r), float(c)));
      EXPECT_NEAR(p->transform()->localPosition().x, c * 0.76f, 1e-3);
      EXPECT_NEAR(p->transform()->localPosition().y, r * 0.76f, 1e-3);
    }
}

TEST_F(ReshuffleTest, TheRequestedReshuffleRunsUnderTheBanner) {
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}));
  PassLevel* rules = Rules(4);
  CandyShuffleParent* banner =
      engine::GameObject::Create("ShuffleBanner")->AddComponent<CandyShuffleParent>();
  const std::vector<std::string> before = Keys();
  rules->StartCheckStalemate(false);
  EXPECT_TRUE(rules->isRestChange);
  ASSERT_TRUE(banner->xipai1Obj && banner->xipai2Obj);
  EXPECT_FALSE(banner->candy_in);
  // The pieces stay on the board until the banner has opened.
  StepFor(0.2);
  EXPECT_EQ(Keys(), before);
  StepFor(0.5);
  EXPECT_TRUE(banner->candy_in);
  EXPECT_FALSE(banner->candy_out);
  StepFor(1.0);
  EXPECT_TRUE(banner->candy_out);
  StepFor(4);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_FALSE(banner->xipai1Obj);  // the banner has closed and gone
  EXPECT_EQ(Sorted(Keys()), Sorted(before));
  EXPECT_TRUE(rc_->CheckStalemate(false, false, false));
  const std::vector<std::string> played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/candy_shuffle"), 1);
}

TEST_F(ReshuffleTest, TheFirstThousandTrialsNeverAcceptAReadyLine) {
  // A ready line in the bottom row and a move above it.
  ASSERT_TRUE(Make({"B C B", "C A C", "A A A"}));
  PassLevel* rules = Rules(5);
  ASSERT_TRUE(rc_->CheckThreeRemove());
  ASSERT_TRUE(rc_->CheckStalemate(false, false, false));
  EXPECT_FALSE(rules->ReadCandyDeal(0));
  EXPECT_FALSE(rules->ReadCandyDeal(999));
  EXPECT_TRUE(rules->ReadCandyDeal(1000));
  // A board without a move is never accepted.
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}, 940));
  rules = Rules(5);
  EXPECT_FALSE(rules->ReadCandyDeal(0));
  EXPECT_FALSE(rules->ReadCandyDeal(5000));
}

TEST_F(ReshuffleTest, NoReshuffleAfterTheLastMove) {
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}));
  PassLevel* rules = Rules(0);
  const std::vector<std::string> before = Keys();
  DataManager::bSkillIng = true;
  rc_->CheckStalemateGoIEnumerator(true);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_FALSE(DataManager::bSkillIng);  // the end-of-moves check takes over
  StepFor(3);
  EXPECT_EQ(Keys(), before);
}

TEST_F(ReshuffleTest, ABoosterShuffleOnABoardNotAtRestEndsTheEffect) {
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}));
  PassLevel* rules = Rules(4);
  const std::vector<std::string> before = Keys();
  Piece(1, 1)->candy.State = CandyState::MOVING;
  // The shuffle booster's effect: bSkillIng set, then the reshuffle asked for.
  DataManager::bSkillIng = true;
  rules->StartCheckStalemate(false);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_FALSE(DataManager::bSkillIng) << "the board would take no swap again";
  // The automatic test leaves a flag it did not set alone.
  DataManager::bSkillIng = true;
  rules->StartCheckStalemate(true);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_TRUE(DataManager::bSkillIng);
  DataManager::bSkillIng = false;
  Piece(1, 1)->candy.State = CandyState::NONE;
  StepFor(1);
  EXPECT_EQ(Keys(), before);
}

TEST_F(ReshuffleTest, SpecialsAndLockedPiecesKeepTheirCells) {
  // Colour (row + column) mod 3: no line, no move.
  ASSERT_TRUE(Make({"A B C A", "C A B C", "B C A B/Z", "A B C A"}));
  Piece(3, 3)->InitCandyObj(3, 3, "A", int(CreateSkillType::H_SKILL), "0");
  PassLevel* rules = Rules(5);
  CandyObj* special = Piece(3, 3);
  CandyObj* locked = Piece(1, 3);
  ASSERT_EQ(special->candy.skillType, SkillType::H_SKILL);
  ASSERT_FALSE(rc_->CheckStalemate(false, false, false));
  rc_->CheckStalemateGoIEnumerator(true);
  EXPECT_TRUE(rules->isRestChange);
  StepFor(4);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_EQ(Piece(3, 3), special);
  EXPECT_EQ(Piece(1, 3), locked);
  EXPECT_TRUE(rc_->CheckStalemate(false, false, false));
  EXPECT_FALSE(PassLevel::isLoseFlag);
}

TEST_F(ReshuffleTest, ABoardThatNoDealCanSaveIsLostAtOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
  } cases[] = {
      {"two of each colour", {"A B C", "B C A"}},
      {"every piece locked", {"A/Z B/Z C/Z", "C/Z A/Z B/Z", "B/Z C/Z A/Z"}},
  };
  int level = 930;
  for (const Case& c : cases) {
    ASSERT_TRUE(Make(c.rows, level++)) << c.name;
    PassLevel::isLoseFlag = false;
    PassLevel* rules = Rules(5);
    const std::vector<std::string> before = Keys();
    rc_->CheckStalemateGoIEnumerator(true);
    StepFor(3);
    EXPECT_TRUE(PassLevel::isLoseFlag) << c.name;
    EXPECT_FALSE(rules->isRestChange) << c.name;
    EXPECT_EQ(Sorted(Keys()), Sorted(before)) << c.name;  // no piece is left off the board
    // The lost level asks for nothing more.
    rc_->CheckStalemateGoIEnumerator(true);
    EXPECT_FALSE(rules->isRestChange) << c.name;
  }
}

}  // namespace

// The move searches read a kept picture of the board that is brought up to date cell by cell.
// The dead-board test and the hint's first searches see every change of the board: a piece
// of another colour that makes or takes away the only move, two specials put side by side and
// one of them made plain again (no move left).
TEST_F(ReshuffleTest, TheDeadBoardTestAndTheHintFollowEveryChangeOfTheBoard) {
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}));
  struct Step {
    const char* what;
    std::function<void()> change;
    bool dead;
    RemoveControlle::HintKind kind;
  };
  const Step steps[] = {
      {"the dealt board", [] {}, true, RemoveControlle::HintKind::None},
      {"a move made", [] { Piece(0, 1)->ChangeCandyType(1); }, false,
       RemoveControlle::HintKind::Any},
      {"the move taken away", [] { Piece(0, 1)->ChangeCandyType(3); }, true,
       RemoveControlle::HintKind::None},
      {"two specials side by side",
       [] {
         Piece(0, 0)->InitCandyObj(0, 0, "B", int(CreateSkillType::H_SKILL), "0");
         Piece(0, 1)->InitCandyObj(0, 1, "C", int(CreateSkillType::V_SKILL), "0");
       },
       false, RemoveControlle::HintKind::Pair},
      {"one special taken back",
       [] { Piece(0, 1)->InitCandyObj(0, 1, "C", int(CreateSkillType::NONE), "0"); }, true,
       RemoveControlle::HintKind::None},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    for (bool shuffleOnly : {true, false, true}) {
      const RemoveControlle::Hint hint = rc_->FindHint(shuffleOnly);
      EXPECT_FALSE(hint.gated);
      EXPECT_EQ(hint.dead, step.dead);
      if (!shuffleOnly || step.kind == RemoveControlle::HintKind::Pair) {
        EXPECT_EQ(RemoveControlle::HintKindName(hint.kind),
                  std::string(RemoveControlle::HintKindName(step.kind)));
      }
      EXPECT_EQ(hint.move.has_value(),
                step.kind != RemoveControlle::HintKind::None &&
                    (!shuffleOnly || step.kind == RemoveControlle::HintKind::Pair));
    }
  }
}

// After every frame of a swap and its cascade with refills, a piece turned into a special or
// into another colour, a lock put on and taken off, and a requested reshuffle, it equals a
// fresh read of the board.
TEST_F(ReshuffleTest, TheKeptBoardPictureEqualsAFreshReadThroughPlay) {
  ASSERT_TRUE(Make({"D B C D", "C D B C", "B C A B/Z", "A A B A"}, 902));
  Rules(9);
  DropController* drop =
      engine::GameObject::Create("DropController")->AddComponent<DropController>();
  int frames = 0;
  auto expectSame = [this](const std::string& when) {
    ASSERT_TRUE(rc_->RefreshMoveBoard()) << when;
    MoveBoard fresh;
    ASSERT_TRUE(RemoveControlle::ReadMoveBoard(fresh));
    EXPECT_TRUE(rc_->KeptMoveBoard() == fresh) << when;
  };
  auto play = [&](double seconds, const std::string& what) {
    const double end = Now() + seconds;
    while (Now() < end - 1e-9) {
      engine::World::StepHeadless();
      if (++frames % 3 == 0) drop->DropAndSpawn();
      expectSame(what + ", frame " + std::to_string(frames));
    }
  };
  expectSame("the start board");
  // The bottom row lines up four "A": removal, falls and refills.
  Swap(0, 2, 1, 2);
  expectSame("the swap");
  play(3, "the cascade");

  Piece(2, 1)->InitCandyObj(2, 1, "A", int(CreateSkillType::V_SKILL), "0");
  expectSame("a new special");
  Piece(3, 0)->ChangeCandyType(2);
  expectSame("a piece of another colour");
  TopObj* lock = TopSpawner::spawn->NewTop(3, 3, "Z");
  ASSERT_NE(lock, nullptr);
  expectSame("a lock put on");
  lock->top3 = true;
  expectSame("a wall raised");
  TopSpawner::spawn->TopObjArray.Set(3, 3, nullptr);
  engine::DestroyImmediate(lock->gameObject());
  expectSame("the lock taken off");
  if (auto* locked = TopSpawner::spawn->TopAt(1, 3)) {
    TopSpawner::spawn->TopObjArray.Set(1, 3, nullptr);
    engine::DestroyImmediate(locked->gameObject());
    expectSame("the first lock taken off");
  }

  rules_->StartCheckStalemate(false);
  play(5, "the reshuffle");
  EXPECT_FALSE(rules_->isRestChange);
}

// The idle hint on the game clock: asked 5.0 s after the clock starts or is reset, then every
// 5.1 s while nothing resets it; while a reshuffle runs it is put off by 2 s at a time.
TEST_F(ReshuffleTest, TheIdleHintBlinksAfterFiveSecondsThenEveryFivePointOne) {
  ASSERT_TRUE(Make({"B C A", "C A B", "A C A"}, 903));
  PassLevel* rules = Rules(20);
  DataManager::Instance().bRemindSwitch = true;
  // The frames at which a hint marker comes up, as seconds since `from`.
  auto showing = [] {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        if (CandyObj* p = Piece(r, c); p && p->Tips && p->Tips->activeSelf()) return true;
    return false;
  };
  auto blinks = [&showing](double seconds, double from,
                           const std::function<void(double)>& each = {}) {
    std::vector<double> at;
    bool shown = showing();
    const double end = Now() + seconds;
    while (Now() < end - 1e-9) {
      engine::World::StepHeadless();
      const bool now = showing();
      if (now && !shown) at.push_back(Now() - from);
      shown = now;
      if (each) each(Now() - from);
    }
    return at;
  };
  rules->ResetNowbCheckTipTime();
  double from = Now();
  std::vector<double> at = blinks(15.5, from);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 5.0, 0.1);   // to the tick of 0.1 s
  EXPECT_NEAR(at[1], 10.1, 0.1);  // to the tick of 0.1 s
  EXPECT_NEAR(at[2], 15.2, 0.1);  // to the tick of 0.1 s

  // A reset puts the next hint 5.0 s after it.
  rules->ResetNowbCheckTipTime();
  from = Now();
  at = blinks(5.5, from);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 5.0, 0.1);  // to the tick of 0.1 s

  // While a reshuffle runs the hint waits 2 s more each time it comes due (at 5.0, then 7.0
  // and 9.0 s); it shows at the first due time after the reshuffle has ended.
  rules->ResetNowbCheckTipTime();
  from = Now();
  rules->isRestChange = true;
  at = blinks(10, from, [rules](double t) {
    if (t > 8) rules->isRestChange = false;
  });
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 9.0, 0.1);  // to the tick of 0.1 s
}
