// The colour and special cannons: charges, the lost hit on a ready cannon, the volley's
// distinct random targets, the reservation of targets until their shot lands, and no fire on
// a won level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../match/MatchBoard.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"

namespace {

// Targets are picked at random, so these helpers count effects over the whole board instead of
// looking at fixed cells.
class CannonsTest : public MatchBoardTest {
 protected:
  // isFsqShooting() is called through PassLevel::action, so the tests need a level rules object.
  // It is disabled and has no goal counters. Call it after Make, once the board is built.
  void Rules() {
    PassLevel* rules = engine::GameObject::Create("PassLevel")->AddComponent<PassLevel>();
    rules->SetEnabled(false);
    PassLevel::action = rules;
  }
  // Scans the visible grid; a cell without a piece is skipped by the null test.
  static int Count(const std::string& key) {
    int n = 0;
    const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
    for (int r = 0; r < size.height; ++r)
      for (int c = 0; c < size.width; ++c)
        if (CandyObj* piece = Piece(r, c); piece && piece->candy.Key == key) ++n;
    return n;
  }
  static int Specials() {
    int n = 0;
    const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
    for (int r = 0; r < size.height; ++r)
      for (int c = 0; c < size.width; ++c)
        if (CandyObj* piece = Piece(r, c); piece && piece->candy.skillType != SkillType::NONE) ++n;
    return n;
  }
  // A piece is reserved while issuoding is set, from the volley until its shot lands, so this is
  // also the number of shots still to land.
  static int Reserved() {
    int n = 0;
    const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
    for (int r = 0; r < size.height; ++r)
      for (int c = 0; c < size.width; ++c)
        if (CandyObj* piece = Piece(r, c); piece && piece->issuoding) ++n;
    return n;
  }
};

// The board has eight plain candies and no "B", so the number of "B" pieces afterwards equals the
// number of shots that landed.
TEST_F(CannonsTest, TheThirdHitReadiesTheFourthIsLostAndTheCountRestartsAfterTheVolley) {
  ASSERT_TRUE(Make({"FSQ A C", "C A D", "A C A"}));
  CandyObj* cannon = Piece(2, 0);
  cannon->AddCandyFSQ();
  cannon->AddCandyFSQ();
  EXPECT_EQ(cannon->fsqCount, 2);
  EXPECT_FALSE(cannon->isFSQReady);
  cannon->AddCandyFSQ();
  EXPECT_TRUE(cannon->isFSQReady);
  EXPECT_EQ(cannon->fsqCount, 0);
  cannon->AddCandyFSQ();  // lost
  EXPECT_EQ(cannon->fsqCount, 0);
  Rules();
  EXPECT_TRUE(PassLevel::action->isFsqShooting());
  // At 1.6 s the volley has left but nothing has landed: the ready flag has given way to the
  // shooting flag and four targets are reserved. The landings come within the next 0.7 s.
  StepFor(1.6);
  EXPECT_FALSE(cannon->isFSQReady);
  EXPECT_TRUE(cannon->isFSQShooting);
  EXPECT_EQ(Reserved(), 4);
  EXPECT_TRUE(PassLevel::action->isFsqShooting()) << "shots in flight";
  StepFor(0.7);
  EXPECT_EQ(Count("B"), 4);
  EXPECT_EQ(Reserved(), 0);
  EXPECT_FALSE(PassLevel::action->isFsqShooting());
  // The lost hit was not saved up: the first hit after the volley counts as 1, not 2.
  cannon->AddCandyFSQ();
  EXPECT_EQ(cannon->fsqCount, 1);
}

TEST_F(CannonsTest, AColourCannonShootsFourDistinctCandidatesOrAllWhenFewer) {
  struct Case {
    std::vector<std::string> rows;
    int painted;
  };
  int level = 920;
  // Ten candidates (the "B" and the cannon are none); then three.
  for (const Case& c :
       {Case{{"FSQ A C A", "C A C D", "A C D B"}, 4}, Case{{"FSQ B A", "B C B", "D B B"}, 3}}) {
    ASSERT_TRUE(Make(c.rows, level++));
    Rules();
    // The difference shows that the targets are distinct: the first board goes from 1 "B" to 5,
    // the second from 5 to 8. Two shots at one candy would raise the count by less.
    const int before = Count("B");
    CandyObj* cannon = Piece(2, 0);
    for (int i = 0; i < 3; ++i) cannon->AddCandyFSQ();
    StepFor(2.5);
    EXPECT_EQ(Count("B") - before, c.painted);
    EXPECT_FALSE(cannon->isFSQReady);
    EXPECT_FALSE(cannon->isFSQShooting);
  }
}

TEST_F(CannonsTest, TheShotFliesFromTheCannonAndLightsItsLandingEffect) {
  ASSERT_TRUE(Make({"FSQ A", "C B"}));
  Rules();
  CandyObj* cannon = Piece(1, 0);
  ASSERT_TRUE(cannon->par_candGuns && cannon->par_ejectorGuns);
  for (int i = 0; i < 3; ++i) cannon->AddCandyFSQ();
  StepFor(1.6);
  engine::Transform* parent = cannon->transform()->parent();
  engine::GameObject* shot = nullptr;
  // The shot is a sibling of the cannon, not its child, and is found by the start of its name.
  // With two candidates there can be two shots; the last one found is used.
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->gameObject()->name().starts_with("par_candGuns"))
      shot = parent->GetChild(i)->gameObject();
  ASSERT_NE(shot, nullptr);
  engine::Transform* star = shot->transform()->Find("par_star");
  ASSERT_NE(star, nullptr);
  EXPECT_FALSE(star->gameObject()->activeSelf());
  StepFor(0.7);
  EXPECT_TRUE(star->gameObject()->activeSelf());
}

TEST_F(CannonsTest, AMissedLandingChangesNothingAndFreesItsTarget) {
  ASSERT_TRUE(Make({"FSQ A", "B B"}));
  Rules();
  CandyObj* cannon = Piece(1, 0);
  for (int i = 0; i < 3; ++i) cannon->AddCandyFSQ();
  StepFor(1.6);
  // The "A" is the only candidate on this board, so the random choice must fall on it.
  CandyObj* target = Piece(1, 1);
  ASSERT_TRUE(target->issuoding);
  // The change comes while the shot is in flight, so the landing has to test the piece again. The
  // reservation must still be cleared, and the cannon must still finish its volley.
  target->candy.skillType = SkillType::H_SKILL;  // became special meanwhile
  StepFor(0.7);
  EXPECT_EQ(target->candy.Key, "A");
  EXPECT_FALSE(target->issuoding);
  EXPECT_FALSE(cannon->isFSQShooting);
}

// Unlike the colour cannon, this one accepts a "B" as a target, so the "A" and the "B" both become
// special.
TEST_F(CannonsTest, ASpecialCannonMakesOneSpecialPerShotUpToItsCandidates) {
  ASSERT_TRUE(Make({"JNFSQ2 A", "B DG"}));
  Rules();
  CandyObj* cannon = Piece(1, 0);
  for (int i = 0; i < 3; ++i) cannon->AddJNFSQ();
  EXPECT_TRUE(cannon->isJNFSQReady);
  StepFor(2.0);
  // Two candidates: the cake is none.
  EXPECT_EQ(Specials(), 2);
  EXPECT_EQ(Reserved(), 0);
}

// A ready colour cannon holds the end-of-moves check only while it can still shoot: with every
// candy already "B" it would otherwise hold it for ever.
TEST_F(CannonsTest, AReadyCannonWithoutCandidatesDoesNotHoldTheEndOfTheMoves) {
  ASSERT_TRUE(Make({"FSQ B", "B B"}));
  Rules();
  CandyObj* cannon = Piece(1, 0);
  for (int i = 0; i < 3; ++i) cannon->AddCandyFSQ();
  StepFor(2.0);
  EXPECT_TRUE(cannon->isFSQReady);
  EXPECT_FALSE(PassLevel::action->isFsqShooting());
  // Key and CandyType are set together to keep the piece consistent: colour "A" goes with type 1.
  Piece(0, 0)->candy.Key = "A";  // a candidate again: it fires
  Piece(0, 0)->candy.CandyType = 1;
  EXPECT_TRUE(PassLevel::action->isFsqShooting());
  // One second is enough here, because the cannon has been ready for 2 s already.
  StepFor(1.0);
  EXPECT_EQ(Piece(0, 0)->candy.Key, "B");
  EXPECT_FALSE(cannon->isFSQReady);
}

TEST_F(CannonsTest, AReadyCannonNeverFiresOnAWonLevel) {
  ASSERT_TRUE(Make({"FSQ A", "C A"}));
  Rules();
  // The flag is static and outlives this board, so the test must set it back before it ends.
  PassLevel::isWinFlag = true;
  CandyObj* cannon = Piece(1, 0);
  for (int i = 0; i < 3; ++i) cannon->AddCandyFSQ();
  StepFor(3.0);
  EXPECT_TRUE(cannon->isFSQReady);
  EXPECT_EQ(Count("B"), 0);
  EXPECT_FALSE(PassLevel::action->isFsqShooting()) << "a cannon that waits for good holds nothing";
  PassLevel::isWinFlag = false;  // it kept looking: it fires now
  EXPECT_TRUE(PassLevel::action->isFsqShooting());
  StepFor(0.8);
  // The "A", "C" and "A" are the only candidates, so a volley of up to four paints three.
  EXPECT_EQ(Count("B"), 3);
}

// The shot count follows from the key alone, so a bare CandyObj without a board will do: "FSQ"
// gives 4, and "JNFSQ1" to "JNFSQ3" give their last digit.
TEST(CannonShots, ByKind) {
  CandyObj cannon;
  for (auto [key, shots] : {std::pair{"FSQ", 4}, std::pair{"JNFSQ1", 1}, std::pair{"JNFSQ2", 2},
                            std::pair{"JNFSQ3", 3}}) {
    cannon.candy.Key = key;
    EXPECT_EQ(cannon.CannonShots(), shots) << key;
  }
}

}  // namespace
