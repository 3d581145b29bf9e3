// The candy machine's credits to its colour goals, the colour-changing candies' change after a
// move, and the cakes: their collection on an exit and the request for a new cake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../match/MatchBoard.h"
#include "board/CandyObj.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "level/Bubble.h"
#include "level/CandyIco.h"
#include "level/PassLevel.h"
#include "obstacles/TopSpawner.h"

namespace {

using S = CandyState;

class ObstaclesIIITest : public MatchBoardTest {
 protected:
  // Level rules with one goal counter per (key, value), without the rest of the HUD: credits
  // are counted by the icons they start (a counter is lowered only when its icon lands).
  PassLevel* Goals(const std::vector<std::pair<std::string, int>>& goals) {
    engine::GameObject* go = engine::GameObject::Create("PassLevel");
    PassLevel* rules = go->AddComponent<PassLevel>();
    rules->SetEnabled(false);
    PassLevel::action = rules;
    for (const auto& [key, value] : goals) {
      Bubble* counter =
          engine::GameObject::Create("Bubble", go->transform())->AddComponent<Bubble>();
      counter->key = key;
      counter->value = value;
      rules->AllTargetBubbles.emplace_back(counter);
    }
    return rules;
  }
  // The goal icons started so far (they fly under the level rules).
  static int Icons() {
    PassLevel* rules = PassLevel::action.get();
    if (!rules) return 0;
    int n = 0;
    for (int i = 0; i < rules->transform()->childCount(); ++i)
      if (rules->transform()->GetChild(i)->gameObject()->GetComponent<CandyIco>()) ++n;
    return n;
  }
};

// ---- candy machine ------------------------------------------------------------------------

TEST_F(ObstaclesIIITest, ALineUnderTheMachinesBottomCellsCreditsItsColourOncePerHitPart) {
  ASSERT_TRUE(Make({"FM FM^1 B", "FM^2 FM^3 C", "A A A", "B C B"}));
  Goals({{"AF", 5}});
  ASSERT_EQ(Piece(3, 1)->MachineAnchor(), Piece(3, 0));
  ASSERT_EQ(Piece(2, 1)->MachineAnchor(), Piece(3, 0));
  for (int col = 0; col < 3; ++col) rc_->CheckCandyGroundRemove(Piece(1, col));
  EXPECT_EQ(Icons(), 2);
  // The machine itself never leaves or changes.
  for (auto [r, c] : {std::pair{3, 0}, std::pair{3, 1}, std::pair{2, 0}, std::pair{2, 1}}) {
    EXPECT_EQ(StateAt(r, c), S::NONE);
    EXPECT_EQ(Piece(r, c)->candy.Key, "FM");
  }
}

TEST_F(ObstaclesIIITest, ABlastCreditsByItsRecordedColourAndOtherBlastsCreditNothing) {
  struct Case {
    const char* recorded;
    const char* goal;
    int icons;
  };
  int level = 910;
  for (const Case& c :
       {Case{"A", "AF", 2}, Case{"", "AF", 0}, Case{"B", "AF", 0}, Case{"A_B", "AF", 0}}) {
    ASSERT_TRUE(Make({"FM FM^1", "FM^2 FM^3", "B C"}, level++));
    Goals({{c.goal, 5}});
    for (int col = 0; col < 2; ++col) {
      CandyObj* part = Piece(2, col);
      part->candy.isSkillRemove = true;
      part->removeBySkillKey = c.recorded;
      part->Destroy();
      EXPECT_TRUE(part->removeBySkillKey.empty());
      EXPECT_EQ(part->candy.State, S::NONE);
    }
    EXPECT_EQ(Icons(), c.icons) << "recorded \"" << c.recorded << "\"";
  }
}

TEST(MachineKey, EachPlainColourHasItsGoalAndNothingElseHasOne) {
  EXPECT_EQ(CandyObj::MachineKey("A"), "AF");
  EXPECT_EQ(CandyObj::MachineKey("F"), "FF");
  for (const char* other : {"G", "A_B", "", "AF", "DG", "S1"})
    EXPECT_EQ(CandyObj::MachineKey(other), "") << other;
}

// ---- colour-changing candies --------------------------------------------------------------

TEST_F(ObstaclesIIITest, AColourChangingCandyNeverKeepsItsColourNorCompletesALine) {
  // With the spawn colours A to D, the candy between A A and B B can only be D, then C, then D.
  ASSERT_TRUE(Make({"A A C_B B B"}));
  CandyObj* candy = Piece(0, 2);
  ASSERT_EQ(candy->candy.CandyType, 3);
  for (const char* want : {"D_B", "C_B", "D_B", "C_B"}) {
    rc_->_checkAction();
    EXPECT_EQ(candy->candy.Key, want);
    EXPECT_EQ(candy->candy.CandyType, want[0] - 'A' + 1);
  }
  // Plain neighbours never change.
  EXPECT_EQ(Piece(0, 1)->candy.Key, "A");
}

TEST_F(ObstaclesIIITest, AColourChangingCandyWithNoColourLeftKeepsItsAndLogsOnce) {
  // B B to the left, C C to the right, D D above, and its own colour A: no colour fits.
  ASSERT_TRUE(Make({"C A D A C", "A C D C A", "B B A_B C C"}));
  engine::Log::Clear();
  rc_->_checkAction();
  EXPECT_EQ(Piece(0, 2)->candy.Key, "A_B");
  EXPECT_EQ(Piece(0, 2)->candy.CandyType, 1);
  int lines = 0;
  for (const std::string& line : engine::Log::TakeLines())
    if (line.find(" key not found ") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

// ---- cakes --------------------------------------------------------------------------------

TEST_F(ObstaclesIIITest, ARestingCakeOnAnExitIsCollectedAndNowhereElse) {
  ASSERT_TRUE(Make({"A B C", "DG/S DG B", "B DG/S C"}));
  Piece(0, 1)->candy.State = S::MOVE;  // still sliding onto its exit
  rc_->Check();
  EXPECT_EQ(StateAt(1, 0), S::REMOVING);
  EXPECT_EQ(StateAt(1, 1), S::NONE) << "no exit under it";
  EXPECT_EQ(StateAt(0, 1), S::MOVE) << "collected only at rest";
  Piece(0, 1)->candy.State = S::NONE;
  rc_->Check();
  EXPECT_EQ(StateAt(0, 1), S::REMOVING);
}

TEST_F(ObstaclesIIITest, TheCakeCheckAsksForACakeOnlyWhileTheGoalNeedsOneAndNoneRests) {
  ASSERT_TRUE(Make({"A B C", "DG B A", "B DG C"}));
  PassLevel* rules = Goals({{"DG", 3}, {"A", 4}});
  rc_->addDangao = 0;
  rc_->UpdateCakeRequest();
  EXPECT_EQ(rc_->addDangao, 0) << "two resting cakes";
  Piece(1, 0)->candy.State = S::REMOVING;
  rc_->addDangao = 1;
  rc_->UpdateCakeRequest();
  EXPECT_EQ(rc_->addDangao, 1) << "one resting cake leaves the request as it is";
  Piece(0, 1)->candy.State = S::MOVE;  // collected: no cake rests, one is on the way
  rc_->addDangao = 0;
  rc_->UpdateCakeRequest();
  EXPECT_EQ(rc_->addDangao, 1);
  // Without a cake goal left, nothing is asked for.
  rules->AllTargetBubbles[0]->value = 0;
  rc_->addDangao = 0;
  rc_->UpdateCakeRequest();
  EXPECT_EQ(rc_->addDangao, 0);
}

TEST_F(ObstaclesIIITest, ACreditStartsTheCakeCheckATenthOfASecondLater) {
  ASSERT_TRUE(Make({"A B C", "B C A", "B A C"}));
  Goals({{"DG", 2}, {"A", 4}});
  Piece(2, 0)->Destroy();  // a credited "A"
  StepFor(0.05);
  EXPECT_EQ(rc_->addDangao, 0);
  StepFor(0.2);
  EXPECT_EQ(rc_->addDangao, 1);
}

}  // namespace
