// The start show's steps: the +5 moves land on the counter at about 6.3 s (4 s, the badge's
// 1.51 s and the star's 0.8 s) and spend one +5-moves booster; the flags are consumed; a special
// step with no eligible cell (no board here) is skipped and spends nothing; the window closes
// after its length whatever the steps do. In the HUD's own template the +5 badge pops (up to 1.5
// and away at 2, fading after 1.3 s) over its effect, and the star flies into the moves group,
// landing 20 units left of the moves number when the moves are added.
#include <gtest/gtest.h>

#include "HudTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"

namespace {

class StartShowTest : public HudTest {
 protected:
  // A bare display: its first run starts the show.
  static void Start() {
    engine::GameObject::Create("GamePanelUI")->AddComponent<GamePanelUI>();
    Step();
  }
  int Stock(Put_SkillType t) {
    return DataManager::Instance().GetDBKey(
        t == Put_SkillType::play1 ? "skill_play1"
                                  : (t == Put_SkillType::play2 ? "skill_play2" : "skill_play3"),
        0);
  }
};

TEST_F(StartShowTest, FiveMovesLandAfterTheBadgeAndTheStarAndSpendOneBooster) {
  DataManager& dm = DataManager::Instance();
  UserManager::Instance().AddSkill(2, Put_SkillType::play1);
  dm.bSelectPlaySkill1 = true;
  LevelManager::iNowMove = 10;
  Start();
  StepFor(3.3);
  EXPECT_TRUE(dm.bplayGameSkill) << "the window is 3.5 s";
  StepFor(0.4);
  EXPECT_FALSE(dm.bplayGameSkill);
  StepFor(2.4);  // 6.1 s
  EXPECT_FALSE(dm.bSelectPlaySkill1) << "consumed when it fired at 4 s";
  EXPECT_EQ(Stock(Put_SkillType::play1), 1) << "spent when the badge's pop ended";
  EXPECT_EQ(LevelManager::iNowMove, 10);
  StepFor(0.4);  // 6.5 s
  EXPECT_EQ(LevelManager::iNowMove, 15);
  StepFor(3);
  EXPECT_EQ(LevelManager::iNowMove, 15) << "once only";
  EXPECT_EQ(Stock(Put_SkillType::play1), 1);
}

TEST_F(StartShowTest, SpecialStepsWithNoEligibleCellAreSkippedAndSpendNothing) {
  DataManager& dm = DataManager::Instance();
  UserManager::Instance().AddSkill(1, Put_SkillType::play2);
  UserManager::Instance().AddSkill(1, Put_SkillType::play3);
  dm.bSelectPlaySkill2 = dm.bSelectPlaySkill3 = true;
  dm.bRetrySkill1 = dm.bRetrySkill2 = true;
  Start();
  StepFor(8);
  EXPECT_FALSE(dm.bSelectPlaySkill2 || dm.bSelectPlaySkill3 || dm.bRetrySkill1 || dm.bRetrySkill2);
  EXPECT_EQ(Stock(Put_SkillType::play2), 1);
  EXPECT_EQ(Stock(Put_SkillType::play3), 1);
  EXPECT_EQ(dm.SkillRow, -1);
}

TEST_F(StartShowTest, NothingChosenMeansAHalfSecondWindowAndNoChange) {
  DataManager& dm = DataManager::Instance();
  LevelManager::iNowMove = 7;
  Start();
  StepFor(0.4);
  EXPECT_TRUE(dm.bplayGameSkill);
  StepFor(0.2);
  EXPECT_FALSE(dm.bplayGameSkill);
  StepFor(5);
  EXPECT_EQ(LevelManager::iNowMove, 7);
}

TEST_F(StartShowTest, TheBadgePopsOverItsEffectAndTheStarCarriesTheMovesToTheNumber) {
  DataManager& dm = DataManager::Instance();
  UserManager::Instance().AddSkill(1, Put_SkillType::play1);
  dm.bSelectPlaySkill1 = true;
  LevelManager::iNowMove = 10;
  dm.dDataLanguage = ConfigTable::Parse(
      "texts\nkey,English,\nGame_Interface_Moves,Moves,\nWin_InterFace_Next,Next,\n",
      "Data/Language");
  DataManager::Language = "English";
  auto tmpl = engine::Resources::TryLoadTemplate("Prefabs/UI/GamePanelUI");
  ASSERT_TRUE(tmpl);
  GamePanelUI* hud = engine::Instantiate(tmpl, nullptr)->GetComponent<GamePanelUI>();
  Step();
  ASSERT_TRUE(hud && hud->AddMove5 && hud->AddMove3 && hud->ImgMovesBg && hud->iMove_Num3);
  ASSERT_TRUE(hud->fx_addmove && hud->fx_star_fly);
  engine::GameObject* badge = hud->AddMove5->gameObject();
  engine::Transform* group = badge->transform()->parent();
  const int before = group->childCount();
  EXPECT_FALSE(badge->activeSelf()) << "hidden until its step";
  StepFor(3.95);
  EXPECT_FALSE(badge->activeSelf());
  StepFor(0.25);  // 4.2 s: popping up
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_GT(badge->transform()->localScale().x, 1.1f);
  EXPECT_EQ(group->childCount(), before + 1) << "the effect behind the badge";
  const int inGroup = hud->ImgMovesBg->transform()->childCount();
  StepFor(1.4);  // 5.6 s: fading and growing away; the star is flying
  EXPECT_LT(hud->AddMove5->color().a, 0.5f);
  EXPECT_EQ(hud->ImgMovesBg->transform()->childCount(), inGroup + 1) << "the star";
  EXPECT_EQ(LevelManager::iNowMove, 10);
  StepFor(0.8);  // 6.4 s
  EXPECT_EQ(LevelManager::iNowMove, 15);
  engine::Transform* star =
      hud->ImgMovesBg->transform()->GetChild(hud->ImgMovesBg->transform()->childCount() - 1);
  const engine::Vector3 want =
      hud->iMove_Num3->transform()->localPosition() - engine::Vector3{20, 0, 0};
  EXPECT_NEAR(star->localPosition().x, want.x, 0.5f);
  EXPECT_NEAR(star->localPosition().y, want.y, 0.5f);
  StepFor(5);
  EXPECT_EQ(group->childCount(), before) << "the effect is gone after 5 s";
  EXPECT_EQ(hud->ImgMovesBg->transform()->childCount(), inGroup) << "and the star";
}

}  // namespace
