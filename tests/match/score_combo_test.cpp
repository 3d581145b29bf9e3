// Score amounts and the combo level: the score pop-up's double credit, the middle piece of a
// line of three scored by the combo level before its pass, a special's 500, and the combo
// sound and praise of the cascade passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MatchBoard.h"
#include "board/CandyObj.h"
#include "match/CalcScore.h"

namespace {

using S = CandyState;

class ScoreComboTest : public MatchBoardTest {};

TEST(CalcScoreAmounts, ThreeAddersOfTheBlastsAndBoosters) {
  LevelManager::ResetInstanceForTests();
  struct Case {
    const char* name;
    void (*add)(CalcScore&);
    int amount;
  } cases[] = {
      {"KillOneCandy", [](CalcScore& c) { c.KillOneCandy(); }, 20},
      {"SkillKillOneCandy", [](CalcScore& c) { c.SkillKillOneCandy(); }, 200},
      {"KillCandyCombo(200)", [](CalcScore& c) { c.KillCandyCombo(c.iSkillKillCandy); }, 200},
      {"KillCandyCombo(20)", [](CalcScore& c) { c.KillCandyCombo(c.iCandyCombo); }, 20},
      {"KillCandyCombo(7)", [](CalcScore& c) { c.KillCandyCombo(7); }, 7},
  };
  for (const Case& c : cases) {
    LevelManager::LevelScore = 1000;
    c.add(CalcScore::Instance());
    EXPECT_EQ(LevelManager::LevelScore, 1000 + c.amount) << c.name;
  }
  LevelManager::LevelScore = 0;
  LevelManager::ResetInstanceForTests();
}

TEST_F(ScoreComboTest, APopUpCreditsItsAmountAtOnceAndAgainAQuarterSecondLater) {
  ASSERT_TRUE(Make({"."}));
  fx_->CreateScoreBubble(0, 0, 60, 3);
  EXPECT_EQ(LevelManager::LevelScore, 60);
  StepFor(0.2);
  EXPECT_EQ(LevelManager::LevelScore, 60);
  StepFor(0.1);
  EXPECT_EQ(LevelManager::LevelScore, 120);
  StepFor(1.0);
  EXPECT_EQ(LevelManager::LevelScore, 120);

  fx_->CreateScoreBubble(0, 0, 0, 3);
  fx_->CreateScoreBubble(0, 0, -5, 3);
  StepFor(0.3);
  EXPECT_EQ(LevelManager::LevelScore, 120);

  // The second credit belongs to the effect object: gone with it, it never comes.
  fx_->CreateScoreBubble(0, 0, 500, 1);
  engine::Destroy(fx_->gameObject());
  StepFor(0.5);
  EXPECT_EQ(LevelManager::LevelScore, 620);
}

TEST_F(ScoreComboTest, ASwappedLineOfThreeShowsA60PopUpAndAdds120) {
  ASSERT_TRUE(Make({". . . .", ". A . .", "A B A ."}));
  Swap(1, 1, 0, 1);
  EXPECT_TRUE(Piece(0, 1)->candy.isPostMergeCandy);
  EXPECT_EQ(LevelManager::LevelScore, 60);
  StepFor(0.3);
  EXPECT_EQ(LevelManager::LevelScore, 120);
  // The swap's own group scores at level 1 and raises nothing; no combo sound.
  EXPECT_EQ(SoundController::iSonudLv, 1);
  for (const std::string& clip : Played()) EXPECT_NE(clip, "Audio/combo_sound1");
}

TEST_F(ScoreComboTest, ALineOfFourScoresOnlyItsSpecial) {
  ASSERT_TRUE(Make({". . . . .", ". A . . .", "A B A A ."}));
  Swap(1, 1, 0, 1);
  EXPECT_EQ(LevelManager::LevelScore, 500);
  StepFor(0.3);
  EXPECT_EQ(LevelManager::LevelScore, 1000);
}

TEST_F(ScoreComboTest, EachRemovingCascadePassRaisesTheComboThatScoresTheNextPass) {
  // The swap lines up the A row; the B column (col 4) is at rest, the C column (col 5) waits
  // for its falling top piece, so the two go in two later passes.
  ASSERT_TRUE(Make({". . . . B C", ". . . . B C", ". A . . B C", "A B A . . ."}));
  CandyObj* falling = Piece(3, 5);
  falling->candy.State = S::MOVE;

  Swap(1, 1, 0, 1);
  EXPECT_EQ(LevelManager::LevelScore, 60);

  engine::Clock::AdvanceVirtual(400);
  rc_->_CheckRemove();  // the B column, at level 1
  EXPECT_EQ(StateAt(2, 4), S::REMOVING);
  EXPECT_EQ(StateAt(2, 5), S::NONE);
  EXPECT_EQ(SoundController::iSonudLv, 2);
  EXPECT_EQ(CalcScore::_iCombo, 2);
  EXPECT_EQ(LevelManager::LevelScore, 120);

  falling->candy.State = S::NONE;
  engine::Clock::AdvanceVirtual(400);
  rc_->_CheckRemove();  // the C column, at level 2: its middle piece shows 120
  EXPECT_EQ(StateAt(2, 5), S::REMOVING);
  EXPECT_EQ(SoundController::iSonudLv, 3);
  EXPECT_EQ(LevelManager::LevelScore, 240);
  StepFor(0.3);
  EXPECT_EQ(LevelManager::LevelScore, 2 * (60 + 60 + 120));

  std::vector<std::string> combos;
  for (const std::string& clip : Played())
    if (clip == "Audio/combo_sound1") combos.push_back(clip);
  EXPECT_EQ(combos.size(), 2u);

  // Two removing cascade passes: "good" once the move has settled.
  sound_->PlayDoubleSonudLv();
  StepFor(0.35);
  const std::vector<std::string> later = Played();
  EXPECT_EQ(std::count(later.begin(), later.end(), "Audio/good"), 1);
}

TEST_F(ScoreComboTest, TheComboSoundKeepsItsRepeatGuardButTheLevelStillRises) {
  ASSERT_TRUE(Make({". . .", ". . ."}));
  for (int col = 0; col < 3; ++col) {
    Piece(0, col)->candy.State = S::REMOVE;
    rc_->Check();  // three removing passes within 300 ms
  }
  EXPECT_EQ(SoundController::iSonudLv, 4);
  EXPECT_EQ(Played(), std::vector<std::string>{"Audio/combo_sound1"});
}

TEST_F(ScoreComboTest, FromTheThirteenthLevelOnAMiddlePieceShows780) {
  ASSERT_TRUE(Make({". . . .", "A A A ."}));
  SoundController::iSonudLv = 13;
  CalcScore::iCombo = 13;
  rc_->_CheckRemove();
  EXPECT_EQ(LevelManager::LevelScore, 780);
  EXPECT_EQ(SoundController::iSonudLv, 13);
}

}  // namespace
