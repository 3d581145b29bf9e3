// What a removal does to the obstacles around it and on its cell: the neighbour hits of a
// removed piece (pieces by kind, colour blockers by colour, then the tops), the hits on tops
// (locks, box covers layer by layer, rope walls level by level), the fleas' jumps and splits
// after a move, and a top's slide along a belt with its wrap between the side edges.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../match/MatchBoard.h"
#include "board/CandyObj.h"
#include "board/DropController.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "level/PassLevel.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

using S = CandyState;

class ObstacleHitsTest : public MatchBoardTest {
 protected:
  static TopObj* TopAt(int row, int col) { return TopSpawner::spawn->TopAt(row, col); }
  static std::string TopKey(int row, int col) { return TopSpawner::spawn->TopKeyAt(row, col); }
  // The end of a removal pass (the per-pass flags of the tops are cleared there).
  void EndPass() { rc_->Check(); }
};

// ---- neighbour hits -----------------------------------------------------------------------

TEST_F(ObstacleHitsTest, APieceWithoutEffectroundHitsNothingNotEvenTheTops) {
  // A cake ("DG") does not hit its surroundings; a plain piece does.
  ASSERT_TRUE(Make({"A CHO A", "CHO/X1 DG CHO", "A CHO A"}));
  rc_->CheckCandyGroundRemove(Piece(1, 1));
  for (auto [r, c] : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 0}, std::pair{1, 2}})
    EXPECT_EQ(StateAt(r, c), S::NONE) << r << "," << c;
  EXPECT_EQ(TopKey(1, 0), "X1");

  ASSERT_TRUE(Make({"A CHO A", "CHO/X1 B CHO", "A CHO A"}, 902));
  rc_->CheckCandyGroundRemove(Piece(1, 1));
  for (auto [r, c] : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 2}})
    EXPECT_EQ(StateAt(r, c), S::REMOVING) << r << "," << c;
  // The chocolate under the box is shielded by it ("downremove" N), the box goes.
  EXPECT_EQ(StateAt(1, 0), S::NONE);
  EXPECT_EQ(TopAt(1, 0), nullptr);
  // Corners are no neighbours.
  EXPECT_EQ(StateAt(0, 0), S::NONE);
}

TEST_F(ObstacleHitsTest, AColourBlockerBreaksOnlyBesideItsColour) {
  // "CHO_CHENG" is the blocker of type 13: colour 6 ("F") or its colour-changing candy.
  for (auto [removed, breaks, level] :
       {std::tuple{"F", true, 901}, std::tuple{"F_B", true, 902}, std::tuple{"A", false, 903},
        std::tuple{"CHO", false, 904}}) {
    ASSERT_TRUE(Make({std::string("CHO_CHENG ") + removed + " CHO_HUANG"}, level));
    rc_->CheckCandyGroundRemove(Piece(0, 1));
    EXPECT_EQ(StateAt(0, 0) == S::REMOVING, breaks) << removed;
    // "CHO_HUANG" (type 15) is colour 2's blocker: it never breaks beside these.
    EXPECT_EQ(StateAt(0, 2), S::NONE) << removed;
  }
}

TEST(BlockerColours, WhichRemovedTypeBreaksWhichBlocker) {
  const std::vector<std::tuple<const char*, const char*, bool>> cases = {
      {"1", "14", true},   {"47", "14", true}, {"2", "15", true},  {"48", "15", true},
      {"3", "16", true},   {"4", "17", true},  {"5", "18", true},  {"51", "18", true},
      {"6", "13", true},   {"52", "13", true}, {"1", "13", false}, {"6", "14", false},
      {"12", "13", false}, {"8", "14", false},
  };
  for (const auto& [removed, blocker, breaks] : cases)
    EXPECT_EQ(RemoveControlle::BreaksBlocker(removed, blocker), breaks)
        << removed << " " << blocker;
}

TEST_F(ObstacleHitsTest, ABusyNeighbourIsNotHit) {
  ASSERT_TRUE(Make({"CHO A CHO"}));
  Piece(0, 0)->candy.State = S::MOVE;
  Piece(0, 2)->candy.isProtect = true;
  rc_->CheckCandyGroundRemove(Piece(0, 1));
  EXPECT_EQ(StateAt(0, 0), S::MOVE);
  EXPECT_EQ(StateAt(0, 2), S::NONE);
}

TEST_F(ObstacleHitsTest, ABlastRemovalHitsNoNeighbour) {
  ASSERT_TRUE(Make({"CHO A CHO", ". . ."}));
  CandyObj* blasted = Piece(1, 1);
  blasted->candy.isSkillRemove = true;
  blasted->Destroy();
  StepFor(0.3);
  EXPECT_EQ(Piece(1, 1), nullptr);
  EXPECT_EQ(StateAt(1, 0), S::NONE);
  EXPECT_EQ(StateAt(1, 2), S::NONE);
}

// ---- hits on tops -------------------------------------------------------------------------

TEST_F(ObstacleHitsTest, ABoxHitByItsOwnCellAndANeighbourInOnePassLosesOneLayer) {
  ASSERT_TRUE(Make({". . .", ". A/X2 B", ". . ."}));
  engine::Ref<TopObj> two = TopAt(1, 1);
  CandyObj* under = Piece(1, 1);
  under->Destroy();  // the piece under the box: the box takes the hit, the piece stays
  EXPECT_EQ(under->candy.State, S::NONE);
  ASSERT_EQ(TopKey(1, 1), "X1");
  EXPECT_TRUE(TopAt(1, 1)->xzlock);
  EXPECT_NE(TopAt(1, 1), two.get());
  rc_->CheckCandyGroundRemove(Piece(1, 2));  // the same pass: the new layer is not reached
  EXPECT_EQ(TopKey(1, 1), "X1");
  EXPECT_EQ(Played(), std::vector<std::string>{});  // no wood sound: nothing broke

  EndPass();
  EXPECT_FALSE(TopAt(1, 1)->xzlock);
  rc_->CheckCandyGroundRemove(Piece(1, 2));  // the next pass: the last layer goes
  EXPECT_EQ(TopAt(1, 1), nullptr);
  EXPECT_EQ(Played(), std::vector<std::string>{"Audio/obstacle_woodbox"});
  StepFor(0.9);
  EXPECT_FALSE(two);  // the old layer's object is gone
}

TEST_F(ObstacleHitsTest, ALockHitTwiceInAPassOpensOnceAndTheSecondHitFindsNoTop) {
  ASSERT_TRUE(Make({". . .", ". A/Z .", ". . ."}));
  engine::Ref<TopObj> lock = TopAt(1, 1);
  CandyObj* under = Piece(1, 1);
  under->Destroy();
  EXPECT_EQ(TopAt(1, 1), nullptr);         // its slot clears at once
  EXPECT_EQ(under->candy.State, S::NONE);  // the lock shielded the piece
  EXPECT_EQ(Played(), std::vector<std::string>{"Audio/lock_open"});
  under->Destroy();  // the second hit of the pass reaches the piece itself
  EXPECT_EQ(under->candy.State, S::REMOVING);
  EXPECT_EQ(Played(), std::vector<std::string>{});
  StepFor(1.0);
  EXPECT_TRUE(lock);  // the opening effect shows for 1 s, then the shrink of 0.2 s
  StepFor(0.4);
  EXPECT_FALSE(lock);
}

TEST_F(ObstacleHitsTest, RopeWallsLowerOneLevelAPassAndSZBNever) {
  ASSERT_TRUE(Make({". . .", ". A .", ". . ."}));
  TopObj* rope = TopSpawner::spawn->NewTop(1, 1, "SZ3");
  ASSERT_NE(rope, nullptr);
  rope->top1 = true, rope->topKey1 = "SZ3";  // upper wall
  rope->top4 = true, rope->topKey4 = "SZB";  // right wall, unbreakable
  for (const char* want : {"SZ2", "SZ1"}) {
    rope->RemvoeSZ();
    rope->RemvoeSZ();  // once a pass
    EXPECT_EQ(rope->topKey1, want);
    EXPECT_TRUE(rope->top1);
    EndPass();
  }
  rope->RemvoeSZ2(1);            // a neighbour's removal lowers the facing wall...
  rope->RemvoeSZ2(1);            // ...once a pass
  EXPECT_FALSE(rope->top1);      // the third step takes the wall away
  EXPECT_EQ(TopAt(1, 1), rope);  // the rope top itself stays
  for (int i = 0; i < 5; ++i) {
    rope->RemvoeSZ();
    rope->RemvoeSZ2(4);
    EndPass();
  }
  EXPECT_TRUE(rope->top4);
  EXPECT_EQ(rope->topKey4, "SZB");
}

TEST_F(ObstacleHitsTest, ANewTopOnACellThatStillHasOneIsRefusedAndAKeyWithoutARowTakesNoHit) {
  ASSERT_TRUE(Make({"A/X1 B C"}));
  TopObj* box = TopAt(0, 0);
  EXPECT_EQ(TopSpawner::spawn->NewTop(0, 0, "X2"), nullptr);
  EXPECT_EQ(TopAt(0, 0), box);
  TopObj* odd = TopSpawner::spawn->NewTop(0, 1, "NOROW");
  ASSERT_NE(odd, nullptr);
  EXPECT_FALSE(odd->CheckRemove());
  EXPECT_FALSE(odd->CheckByGroundRemove());
  EXPECT_FALSE(TopSpawner::spawn->CheckLock(0, 1));
  EXPECT_EQ(TopAt(0, 1), odd);
}

// ---- fleas --------------------------------------------------------------------------------

TEST_F(ObstacleHitsTest, TwoFleasWithOneSharedCandidateTheFirstJumpsTheSecondStays) {
  ASSERT_TRUE(Make({"CHO CHO CHO", "A/T B A/T"}));
  engine::Ref<TopObj> first = TopAt(0, 0);
  engine::Ref<TopObj> second = TopAt(0, 2);
  rc_->_checkAction();
  ASSERT_EQ(TopKey(0, 1), "T");
  EXPECT_TRUE(TopAt(0, 1)->LockTop);  // landing: hits refused, the step waits
  EXPECT_TRUE(first->isJump);
  EXPECT_FALSE(second->isJump);
  StepFor(0.6);
  EXPECT_FALSE(first);
  EXPECT_EQ(TopAt(0, 0), nullptr);
  EXPECT_FALSE(TopAt(0, 1)->LockTop);
  EXPECT_EQ(TopAt(0, 2), second.get());
}

TEST_F(ObstacleHitsTest, AFleaWithoutCandidatesStays) {
  // Specials, non-colour pieces, other tops and holes are no candidates.
  ASSERT_TRUE(Make({"# CHO #", "A/X1 A/T B", "# C #"}));
  Piece(1, 2)->candy.skillType = SkillType::H_SKILL;
  Piece(0, 1)->candy.skillType = SkillType::V_SKILL;
  TopObj* flea = TopAt(1, 1);
  rc_->_checkAction();
  EXPECT_FALSE(flea->isJump);
  EXPECT_EQ(TopAt(1, 1), flea);
}

TEST_F(ObstacleHitsTest, ASplitFleaSkipsItsFirstJump) {
  ASSERT_TRUE(Make({"CHO A CHO", "B A/T2 C", "CHO CHO CHO"}));
  Piece(1, 1)->Destroy();  // the double flea's own cell: it splits
  EXPECT_TRUE(TopAt(1, 1)->jumplock);
  StepFor(0.3);
  std::vector<TopObj*> fleas;
  for (auto [r, c] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{1, 2}})
    if (TopObj* t = TopAt(r, c)) fleas.push_back(t);
  ASSERT_EQ(fleas.size(), 2u);
  EXPECT_EQ(TopAt(1, 1), nullptr);
  for (TopObj* f : fleas) EXPECT_EQ(f->top.Key, "T");
  for (TopObj* f : fleas) EXPECT_TRUE(f->noJump);
  StepFor(0.6);
  for (TopObj* f : fleas) EXPECT_FALSE(f->LockTop);
  // The first step only clears the mark (a candidate is there: the removed piece's cell is
  // refilled for the test).
  ASSERT_TRUE(Make({". . .", ". . .", ". . ."}, 902));
  TopObj* flea = TopSpawner::spawn->NewTop(1, 1, "T");
  ASSERT_NE(flea, nullptr);
  flea->noJump = true;
  rc_->_checkAction();
  EXPECT_FALSE(flea->isJump);
  EXPECT_FALSE(flea->noJump);
  rc_->_checkAction();
  EXPECT_TRUE(flea->isJump);
}

TEST_F(ObstacleHitsTest, ADoubleFleaWithOnePlainNeighbourLeavesOneFlea) {
  ASSERT_TRUE(Make({"CHO CHO CHO", "CHO A/T2 B", "CHO CHO CHO"}));
  Piece(1, 1)->Destroy();
  StepFor(0.3);
  EXPECT_EQ(TopKey(1, 2), "T");
  EXPECT_EQ(TopAt(1, 1), nullptr);
}

TEST_F(ObstacleHitsTest, TheStepAfterAMoveWaitsForABoardAtRestAndNeverFollowsAWin) {
  ASSERT_TRUE(Make({"CHO CHO", "A/T B"}));
  DropController* drop = DropController::Controlle.get();
  if (!drop) drop = engine::GameObject::Create("DropController")->AddComponent<DropController>();
  engine::Ref<TopObj> flea = TopAt(0, 0);
  PassLevel::isWinFlag = true;
  drop->StartRoutine(drop->UserMoveAction());
  StepFor(1.0);
  EXPECT_FALSE(flea->isJump);  // the winning move has no flea jump
  drop->StopAllRoutines();
  PassLevel::isWinFlag = false;

  Piece(0, 1)->candy.State = S::MOVE;  // a busy board: the step waits
  drop->StartRoutine(drop->UserMoveAction());
  StepFor(0.5);
  EXPECT_FALSE(flea->isJump);
  Piece(0, 1)->candy.State = S::NONE;
  StepFor(0.25);
  EXPECT_TRUE(flea->isJump);
  EXPECT_EQ(TopKey(0, 1), "T");
  drop->StopAllRoutines();
}

// ---- belts --------------------------------------------------------------------------------

TEST_F(ObstacleHitsTest, ATopWrapsFromTheLastColumnToColumnZeroUnseenInPointFourSeconds) {
  ASSERT_TRUE(Make({"A B A/Z"}));
  TopObj* lock = TopAt(0, 2);
  TopSpawner::spawn->TopObjArray.Set(0, 2, nullptr);  // the belt step takes the end cell off
  lock->DropTo2(0, 0);
  EXPECT_EQ(TopAt(0, 0), lock);
  EXPECT_TRUE(lock->isDrop);
  EXPECT_FALSE(lock->render->activeSelf());
  StepFor(0.01);
  EXPECT_LT(lock->transform()->localPosition().x, 0.0f);  // just outside the left edge
  StepFor(0.3);
  EXPECT_TRUE(lock->isDrop);
  StepFor(0.12);
  EXPECT_FALSE(lock->isDrop);
  EXPECT_TRUE(lock->render->activeSelf());
  EXPECT_NEAR(lock->transform()->localPosition().x, 0.0f, 1e-4);
}

TEST_F(ObstacleHitsTest, ABeltStepMovesTheGridSlotAtOnceAndSlidesInView) {
  ASSERT_TRUE(Make({"A/Z B C", ". . ."}));
  TopObj* lock = TopAt(1, 0);
  lock->DropTo(1, 1);
  EXPECT_EQ(TopAt(1, 0), nullptr);
  EXPECT_EQ(TopAt(1, 1), lock);
  EXPECT_TRUE(lock->render->activeSelf());
  StepFor(0.42);
  EXPECT_FALSE(lock->isDrop);
  EXPECT_NEAR(lock->transform()->localPosition().x, 0.76f, 1e-4);
}

}  // namespace
