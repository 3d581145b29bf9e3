// The brush and the dropper on a real board (the small fixture boards of the match tests):
// the brush clears the touched piece's column, then its row, 0.8 s after the use, with the
// removal stagger of each pass, counting the touched cell in both passes; the dropper takes
// every piece of the touched colour, "A" and "A_B" alike, and leaves the others.
#include <gtest/gtest.h>

#include "../match/MatchBoard.h"
#include "foundation/UserManager.h"
#include "hud/SkillLevel.h"

namespace {

class BoosterBoardTest : public MatchBoardTest {
 protected:
  SkillLevel* Skills() {
    SkillLevel* s = engine::GameObject::Create("SkillLevel")->AddComponent<SkillLevel>();
    engine::World::StepHeadless();
    return s;
  }
  static bool Removing(int r, int c) {
    const CandyState s = StateAt(r, c);
    return s == CandyState::REMOVE || s == CandyState::REMOVING || s == CandyState::REMOVEEND;
  }
};

TEST_F(BoosterBoardTest, TheBrushClearsTheColumnThenTheRowAndCountsTheTouchedCellTwice) {
  ASSERT_TRUE(Make({"A B C A B", "B C A B C", "C A B C A", "A B C A B", "B C A B C"}));
  SkillLevel* skills = Skills();
  UserManager::Instance().AddSkill(1, Put_SkillType::skill_brush);
  skills->put_SkillType = Put_SkillType::skill_brush;
  ASSERT_TRUE(skills->KillCandy(Piece(2, 1)->gameObject()));
  EXPECT_TRUE(DataManager::bSkillIng);
  StepFor(0.75);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(Removing(r, c)) << r << "," << c << " before 0.8 s";
  StepFor(0.1);
  EXPECT_FALSE(DataManager::bSkillIng) << "the row pass ends the effect";
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Removing(r, c), r == 2 || c == 1) << r << "," << c;
}

TEST_F(BoosterBoardTest, TheBrushPassesStaggerTheirPiecesAndEachSumsTwentyAPiece) {
  ASSERT_TRUE(Make({"A B C A", "B C A B", "C A B C"}));
  SkillLevel* skills = Skills();
  CandyObj* touched = Piece(1, 2);
  CandyObj* top = Piece(2, 2);
  CandyObj* left = Piece(1, 0);
  // The column pass, top down: three pieces, 0.125 s apart (2.5 removal delays).
  EXPECT_EQ(skills->RowBrushCandy(1, 2, false), 60);
  EXPECT_FLOAT_EQ(top->candy.RemoveIndex, 0);
  EXPECT_FLOAT_EQ(touched->candy.RemoveIndex, 2.5f);
  // The row pass, left to right: the touched piece is still on its cell and counts again.
  EXPECT_EQ(skills->ColBrushCandy(1, 2, false), 80);
  EXPECT_FLOAT_EQ(left->candy.RemoveIndex, 0);
  EXPECT_TRUE(Removing(1, 2)) << "and it goes once";
}

TEST_F(BoosterBoardTest, TheDropperTakesEveryPieceOfTheTouchedColourAndNoOther) {
  ASSERT_TRUE(Make({"A B A_B C", "B C A B", "A_B A C A"}));
  SkillLevel* skills = Skills();
  UserManager::Instance().AddSkill(1, Put_SkillType::skill_dropper);
  skills->put_SkillType = Put_SkillType::skill_dropper;
  const std::vector<CandyObj*> targets = SkillLevel::DropperTargets(*Piece(1, 2));
  EXPECT_EQ(targets.size(), 5u) << "A and A_B alike, the touched piece passed over";
  ASSERT_TRUE(skills->KillCandy(Piece(1, 2)->gameObject()));
  StepFor(1.5);
  EXPECT_FALSE(Removing(2, 0)) << "nothing lands before the pulse is over";
  StepFor(4);
  EXPECT_FALSE(DataManager::bSkillIng);
  const char* colours[3][4] = {
      {"A", "B", "A_B", "C"}, {"B", "C", "A", "B"}, {"A_B", "A", "C", "A"}};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 4; ++c) {
      const int r = 2 - i;
      const std::string key = colours[i][c];
      EXPECT_EQ(Removing(r, c), key == "A" || key == "A_B") << r << "," << c << " " << key;
    }
}

}  // namespace
