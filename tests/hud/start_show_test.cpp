// The start show's steps: the +5 moves land on the counter at about 6.3 s (4 s, the badge's
// 1.51 s and the star's 0.8 s) and spend one +5-moves booster; the flags are consumed; a special
// step with no eligible cell (no board here) is skipped and spends nothing; the window closes
// after its length whatever the steps do.
#include <gtest/gtest.h>

#include "HudTest.h"
#include "engine/core/GameObject.h"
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

}  // namespace
