// The panda meter and its free swap's arming: the meter fills by steps of 58 toward the fed
// score and gets ready when full, a level's iPandaScore of 0 or less fills at 50000, level 5
// runs no meter, a reset empties it and removes the ready effect, the raise and restore hooks
// need the ready effect, and the icon's taps arm and disarm (not during the tutorial's panda
// step).
#include <gtest/gtest.h>

#include "HudTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "hud/Guide.h"
#include "hud/pandaSkill.h"
#include "level/LevelManager.h"

namespace {

class PandaTest : public HudTest {
 protected:
  pandaSkill* MakePanda() {
    engine::GameObject* icon = engine::GameObject::Create("pandaSkilliCon");
    pandaSkill* panda = icon->AddComponent<pandaSkill>();
    panda->Scoreprogress = engine::GameObject::Create("meter")->AddComponent<engine::Image>();
    Step();
    return panda;
  }
};

TEST_F(PandaTest, TheMarkScoreIsTheLevelsOr50000) {
  EXPECT_EQ(pandaSkill::MarkScoreFor(0), 50000);
  EXPECT_EQ(pandaSkill::MarkScoreFor(-3), 50000);
  EXPECT_EQ(pandaSkill::MarkScoreFor(1200), 1200);
}

TEST_F(PandaTest, TheMeterFollowsTheFedScoreAndGetsReadyWhenFull) {
  LevelManager::Instance().iLevelIndex = 7;
  LevelManager::Instance().iPandaScore = 100;  // below the mark set here: the mark stays
  pandaSkill* panda = MakePanda();
  ASSERT_EQ(pandaSkill::action.get(), panda);
  panda->iMarkScore = 116;
  panda->iScore = 116;
  StepFor(0.15);
  EXPECT_EQ(panda->iNowScore, 58);
  EXPECT_FALSE(panda->skillReady);
  StepFor(0.3);
  EXPECT_TRUE(panda->skillReady);
  EXPECT_FLOAT_EQ(panda->Scoreprogress->fillAmount(), 1);
  panda->ResetScore();
  EXPECT_FALSE(panda->skillReady);
  EXPECT_EQ(panda->iScore, 0);
  StepFor(0.15);
  EXPECT_FLOAT_EQ(panda->Scoreprogress->fillAmount(), 0) << "the routine runs again";
}

TEST_F(PandaTest, LevelFiveRunsNoMeter) {
  LevelManager::Instance().iLevelIndex = 5;
  pandaSkill* panda = MakePanda();
  panda->iMarkScore = 58;
  panda->iScore = 58;
  StepFor(1);
  EXPECT_EQ(panda->iNowScore, 0);
  EXPECT_FALSE(panda->skillReady);
}

TEST_F(PandaTest, RaiseAndRestoreWithoutTheReadyEffectDoNothing) {
  pandaSkill* panda = MakePanda();
  panda->Thehighest();
  panda->Restore();
  SUCCEED();
}

TEST_F(PandaTest, TwoTapsArmAndDisarmExceptDuringTheTutorialsPandaStep) {
  pandaSkill* panda = MakePanda();
  GamePanelUI* hud = engine::GameObject::Create("hud")->AddComponent<GamePanelUI>();
  Step();
  hud->OpenpandaSkill();
  EXPECT_FALSE(DataManager::isPanda) << "not before the meter is full";
  panda->skillReady = true;
  hud->OpenpandaSkill();
  EXPECT_FALSE(DataManager::isPanda) << "nor while the level is not ready (no level rules)";
  DataManager::NowPanda = DataManager::isPanda = true;  // armed
  hud->OpenpandaSkill();
  EXPECT_FALSE(DataManager::NowPanda || DataManager::isPanda) << "the second tap disarms";
  Guide* guide = engine::GameObject::Create("Guide")->AddComponent<Guide>();
  guide->_PANDASKILL = true;
  DataManager::NowPanda = DataManager::isPanda = true;
  hud->OpenpandaSkill();
  EXPECT_TRUE(DataManager::NowPanda && DataManager::isPanda) << "the tutorial keeps it armed";
  DataManager::NowPanda = DataManager::isPanda = false;
}

}  // namespace
