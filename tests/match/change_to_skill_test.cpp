// Turning a piece into a special: its look, its sound, the 500 (or 3000) pop-up, the goal credit
// (seen through the piece's isFly, which the credit sets and a routine clears 0.1 s later),
// the floor tile under it, and the cream booster's variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MatchBoard.h"
#include "board/BoardArt.h"
#include "board/CandyObj.h"
#include "board/GribSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "obstacles/BarrierObj.h"

namespace {

using S = CandyState;
using K = SkillType;

engine::SpriteRenderer* Sprite(CandyObj* piece) {
  return piece->render->GetComponent<engine::SpriteRenderer>();
}

class ChangeToSkillTest : public MatchBoardTest {
 protected:
  static bool PlayedClip(const std::vector<std::string>& clips, const std::string& key) {
    return std::find(clips.begin(), clips.end(), "Audio/" + key) != clips.end();
  }
};

TEST_F(ChangeToSkillTest, AMatchedLineOfFourOfColour2BecomesItsColumnSpecial) {
  // Rows are written top row first, so the four B stand in row 0, columns 0 to 3. The pass leaves
  // the special in the leftmost of them, hence Piece(0, 0) below.
  ASSERT_TRUE(Make({". . . . .", ". . . . .", "B B B B ."}));
  rc_->Check();
  CandyObj* special = Piece(0, 0);
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->candy.skillType, K::V_SKILL);
  EXPECT_EQ(special->candy.State, S::NONE);
  EXPECT_EQ(special->candy.Key, "B");
  // The entry index is the colour's number less one: B is colour 2 and takes entry 1, and C,
  // colour 3, takes entry 2 in the colour-changing test below.
  EXPECT_EQ(Sprite(special)->sprite(), BoardArt::Entry("Skill_V", 1));
  EXPECT_TRUE(PlayedClip(Played(), "striped_created"));
  // The 500 pop-up, credited twice; the piece is credited to the goals once.
  EXPECT_EQ(LevelManager::LevelScore, 500);
  EXPECT_TRUE(special->isFly);
  StepFor(0.3);
  EXPECT_EQ(LevelManager::LevelScore, 1000);
  EXPECT_FALSE(special->isFly);
}

TEST_F(ChangeToSkillTest, ALineOfFiveBecomesAColourBombThatKeepsNoColour) {
  ASSERT_TRUE(Make({". . . . .", "C C C C C"}));
  rc_->Check();
  CandyObj* bomb = Piece(0, 0);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->candy.skillType, K::C_SKILL);
  EXPECT_EQ(bomb->candy.Key, "G");
  EXPECT_EQ(bomb->candy.CandyType, 100);
  // The bomb has no sprite of its own; its picture is a child under the render object, so both
  // checks are needed to tell a bomb from a piece left blank.
  EXPECT_EQ(Sprite(bomb)->sprite(), nullptr);
  EXPECT_GE(bomb->render->transform()->childCount(), 1);  // the ring
  EXPECT_TRUE(bomb->isFly);                               // its old colour was credited
  EXPECT_TRUE(PlayedClip(Played(), "candy_compose_c"));
}

TEST_F(ChangeToSkillTest, TheLSpecialShowsItsBall) {
  ASSERT_TRUE(Make({"A . .", "A . .", "A A A"}));
  rc_->Check();
  CandyObj* corner = Piece(0, 0);
  EXPECT_EQ(corner->candy.skillType, K::L_SKILL);
  EXPECT_EQ(Sprite(corner)->sprite(), nullptr);
  ASSERT_TRUE(corner->skill_ballObj);
  EXPECT_TRUE(corner->skill_ballObj->activeSelf());
  engine::Transform* ball = corner->skill_ballObj->transform()->Find("ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 4);
  EXPECT_TRUE(PlayedClip(Played(), "wcc"));
}

TEST_F(ChangeToSkillTest, AColourChangingCandyTakesItsPlainKeyFirst) {
  ASSERT_TRUE(Make({". . . .", "C_B C C C"}));
  CandyObj* piece = Piece(0, 0);
  // Type 3 is colour C, so the piece counts with the three plain C beside it and the four make a
  // line. The pointer stays good after the pass because the same object turns into the special.
  EXPECT_EQ(piece->candy.CandyType, 3);
  rc_->Check();
  EXPECT_EQ(piece->candy.skillType, K::V_SKILL);
  EXPECT_EQ(piece->candy.Key, "C");
  EXPECT_EQ(Sprite(piece)->sprite(), BoardArt::Entry("Skill_V", 2));
}

TEST_F(ChangeToSkillTest, AFloorTileGoesUnderTheSpecialUnlessItsCellHasABarrier) {
  ASSERT_TRUE(Make({". .", "A B:BK1"}));
  GribSpawner& grib = *GribSpawner::spawn;
  for (int col : {0, 1}) {
    CandyObj* piece = Piece(0, col);
    // Set by hand here; in a match the group search marks it. It asks ChangeToSkill for a tile:
    // the free cell (0, 0) gets PDB, while (0, 1) keeps its BK1.
    piece->candy.islaying = true;
    piece->ChangeToSkill(K::H_SKILL, false, false, true);
  }
  ASSERT_NE(grib.BarrierAt(0, 0), nullptr);
  EXPECT_EQ(grib.BarrierAt(0, 0)->barrier.Key, "PDB");
  EXPECT_EQ(grib.BarrierAt(0, 1)->barrier.Key, "BK1");
  EXPECT_EQ(grib.BarrierAt(1, 0), nullptr);
}

TEST_F(ChangeToSkillTest, WhoseSpecialsAreCreditedToTheGoals) {
  // In this table a special is credited when addTarget holds and, besides, either nearby is set or
  // the kind is one of the colour bombs. So T_SKILL with false, false, true gives no credit, while
  // C_SKILL with the same flags does. The over flag alone picks 3000 and the candy_count sound,
  // whatever the kind.
  struct Case {
    const char* name;
    SkillType kind;
    bool nearby, over, addTarget;
    bool credited;
    int score;  // at once
    const char* sound;
  } cases[] = {
      {"matched group", K::H_SKILL, true, false, true, true, 500, "striped_created"},
      {"cannon or colour bomb: a line special", K::T_SKILL, false, false, true, false, 500,
       "striped_created"},
      {"cannon or colour bomb: a colour bomb", K::C_SKILL, false, false, true, true, 500,
       "candy_compose_c"},
      {"start show", K::V_SKILL, false, false, false, false, 500, "striped_created"},
      {"start show: a colour bomb", K::C_SKILL, false, false, false, false, 500, "candy_compose_c"},
      {"end-of-level bonus: a line special", K::V_SKILL, false, true, true, false, 3000,
       "candy_count"},
      {"end-of-level bonus: C_5", K::C_5_SKILL, false, true, true, true, 3000, "candy_count"},
  };
  // Each case gets a board under its own level number. The score is compared as a total, not as a
  // difference, so it has to start from zero after every Make.
  int level = 930;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Make({". .", "D ."}, level++));
    CandyObj* piece = Piece(0, 0);
    piece->candy.State = S::CHANGE;
    piece->ChangeToSkill(c.kind, c.nearby, c.over, c.addTarget);
    EXPECT_EQ(piece->candy.skillType, c.kind);
    EXPECT_EQ(piece->candy.State, S::NONE);
    EXPECT_EQ(piece->isFly, c.credited);
    EXPECT_EQ(LevelManager::LevelScore, c.score);
    EXPECT_TRUE(PlayedClip(Played(), c.sound));
    if (c.kind == K::C_5_SKILL) {
      EXPECT_EQ(piece->candy.Key, "G");
      // D is type 4 and C_5_SKILL keeps it, where a C_SKILL made from a line of five ends with
      // type 100; the key becomes G in both.
      EXPECT_EQ(piece->candy.CandyType, 4);
      EXPECT_EQ(Sprite(piece)->sprite(), BoardArt::Entry("Skill_ST", 0));
    }
  }
}

TEST_F(ChangeToSkillTest, FiringAChangeMarkCreditsEvenAPieceCreditedBefore) {
  ASSERT_TRUE(Make({". .", "A ."}));
  CandyObj* piece = Piece(0, 0);
  // A flag set by hand has no routine behind it to clear it. Its fall within 0.2 s below therefore
  // shows that firing made a new credit.
  piece->isFly = true;
  piece->candy.State = S::CHANGE;
  piece->candy.skillType = K::H_SKILL;
  EXPECT_TRUE(RemoveControlle::Remove(piece));
  EXPECT_EQ(piece->candy.skillType, K::H_SKILL);
  EXPECT_TRUE(piece->isFly);  // credited again
  StepFor(0.2);
  EXPECT_FALSE(piece->isFly);
  EXPECT_FALSE(RemoveControlle::Remove(piece));  // at rest now: nothing to fire
  EXPECT_FALSE(RemoveControlle::Remove(nullptr));
}

TEST_F(ChangeToSkillTest, TheCreamBoosterVariantLeavesStateAndCreditFlagAlone) {
  ASSERT_TRUE(Make({". .", "E ."}));
  CandyObj* piece = Piece(0, 0);
  piece->ChangeToSkill_daoju(K::L_SKILL, true, false);
  EXPECT_EQ(piece->candy.skillType, K::L_SKILL);
  EXPECT_EQ(piece->candy.State, S::NONE);
  EXPECT_EQ(piece->candy.Key, "E");
  EXPECT_TRUE(piece->skill_ballObj->activeSelf());
  engine::Transform* ball = piece->skill_ballObj->transform()->Find("ball");
  EXPECT_EQ(ball->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 2);
  EXPECT_EQ(LevelManager::LevelScore, 500);
  EXPECT_TRUE(PlayedClip(Played(), "wcc"));
  EXPECT_TRUE(piece->isFly);
  // Past the 0.1 s after which a credit's routine would have cleared the flag: still set, it was
  // raised without that routine. The same wait brings the pop-up's second 500.
  StepFor(0.3);
  EXPECT_TRUE(piece->isFly);  // its later removal credits nothing
  EXPECT_EQ(LevelManager::LevelScore, 1000);
}

}  // namespace
