// The head-up display: the star bar by band with each star lit once, the moves view with and
// without its delay, the start of the end-of-moves check, the set-up by level kind, the goal
// number of WOLF levels, the booster slots, and the panda meter's reset.
#include <gtest/gtest.h>

#include <string>

#include "HudTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/GamePanelUI.h"
#include "hud/pandaSkill.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"

namespace {

// ---- star bar --------------------------------------------------------------------------------

struct FillCase {
  int stars;
  float p;
  float fill;  // before clamping
};

TEST(ScoreBar, FillByBand) {
  for (const FillCase c : {FillCase{0, 0, -0.1f}, FillCase{0, 0.5f, 0}, FillCase{0, 1, 0.1f},
                           FillCase{1, 0, 0.2f}, FillCase{1, 1, 0.65f}, FillCase{2, 0, 0.65f},
                           FillCase{2, 0.5f, 0.775f}, FillCase{2, 1, 0.9f}, FillCase{3, 0, 0.9f},
                           FillCase{3, 0.5f, 0.95f}, FillCase{3, 4, 1}, FillCase{7, 1, 0.1f}}) {
    EXPECT_NEAR(GamePanelUI::ScoreBarFill(c.stars, c.p), c.fill, 1e-6)
        << c.stars << " stars, p " << c.p;
  }
}

class DisplayTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hud_ = engine::GameObject::Create("GamePanelUI")->AddComponent<GamePanelUI>();
    auto image = [](const char* name) {
      return engine::GameObject::Create(name)->AddComponent<engine::Image>();
    };
    hud_->Scoreprogress = image("Scoreprogress");
    hud_->star1 = image("star1");
    hud_->star2 = image("star2");
    hud_->star3 = image("star3");
    hud_->imovetext = engine::GameObject::Create("moves")->AddComponent<engine::Text>();
  }
  GamePanelUI* hud_ = nullptr;
};

TEST_F(DisplayTest, TheDisplayPublishesItself) {
  EXPECT_EQ(GamePanelUI::action.get(), hud_);
}

TEST_F(DisplayTest, TheBarFillsByBandClampedAndEachStarLightsOnce) {
  hud_->UpdateScoreprogressUI(0, 0.25f);
  EXPECT_FLOAT_EQ(hud_->Scoreprogress->fillAmount(), 0);  // 0.2 x 0.25 - 0.1 = -0.05
  EXPECT_FALSE(hud_->star1->enabled());
  EXPECT_FALSE(hud_->star3->enabled());

  hud_->UpdateScoreprogressUI(2, 0.4f);
  EXPECT_NEAR(hud_->Scoreprogress->fillAmount(), 0.75f, 1e-6);
  EXPECT_TRUE(hud_->StarLit(1));  // passing a band lights the stars below it too
  EXPECT_TRUE(hud_->StarLit(2));
  EXPECT_FALSE(hud_->StarLit(3));
  EXPECT_TRUE(hud_->star2->enabled());
  EXPECT_FALSE(hud_->star3->enabled());

  hud_->UpdateScoreprogressUI(3, 3);
  EXPECT_FLOAT_EQ(hud_->Scoreprogress->fillAmount(), 1);
  EXPECT_TRUE(hud_->StarLit(3));
  EXPECT_TRUE(hud_->star3->enabled());

  // A lit star does not light again: its flag stays cleared, whatever comes.
  hud_->star1->SetEnabled(false);
  hud_->UpdateScoreprogressUI(3, 3.5f);
  EXPECT_FALSE(hud_->star1->enabled());
}

TEST_F(DisplayTest, TheLevelModelsScoreReachesTheBar) {
  LevelManager& lm = LevelManager::Instance();
  lm.levelMasteryScore1 = 1000;
  lm.levelMasteryScore2 = 2000;
  lm.levelMasteryScore3 = 3000;
  lm.AddScore(1500);  // 1 star, p = 0.5
  EXPECT_NEAR(hud_->Scoreprogress->fillAmount(), 0.2f + 0.45f * 0.5f, 1e-6);
  EXPECT_TRUE(hud_->StarLit(1));
  EXPECT_FALSE(hud_->StarLit(2));
}

// ---- moves ------------------------------------------------------------------------------------

TEST_F(DisplayTest, MovesShowAtOnceUpToATenthOfASecondOfDelay) {
  for (float delay : {0.0f, 0.05f, 0.1f}) {
    hud_->SetMovesView(12, delay);
    EXPECT_EQ(hud_->imovetext->text(), "12") << delay;
    hud_->imovetext->SetText("");
  }
}

TEST_F(DisplayTest, ADelayedViewShowsTheValueOfItsCallWhenItsWaitEnds) {
  hud_->SetMovesView(20, 0);
  hud_->SetMovesView(19, 0.68f);
  StepFor(0.3);
  hud_->SetMovesView(18, 0.68f);  // two in flight, each with its own value
  StepFor(0.3);
  EXPECT_EQ(hud_->imovetext->text(), "20");
  StepFor(0.1);
  EXPECT_EQ(hud_->imovetext->text(), "19");
  StepFor(0.3);
  EXPECT_EQ(hud_->imovetext->text(), "18");

  hud_->StartRoutine(hud_->IESetMovesView(7, 0.2f));
  EXPECT_EQ(hud_->imovetext->text(), "18");
  StepFor(0.21);
  EXPECT_EQ(hud_->imovetext->text(), "7");
}

TEST_F(DisplayTest, NoMovesLeftShowsZeroAndStartsTheEndOfMovesCheck) {
  LevelManager::iNowMove = 0;
  hud_->SetMovesView(-2, 0);
  EXPECT_EQ(hud_->imovetext->text(), "0");
  EXPECT_EQ(hud_->ShownMoves(), 0);
  EXPECT_FALSE(hud_->isOpenLoseBuyStep);
  StepFor(0.5);
  EXPECT_TRUE(hud_->isOpenLoseBuyStep);
}

TEST_F(DisplayTest, TheEndOfMovesCheckStandsDownForAWinOrForMovesAddedMeanwhile) {
  struct Case {
    const char* name;
    bool win;
    int movesAtCheck;
  };
  for (const Case c : {Case{"won", true, 0}, Case{"moves bought", false, 5}}) {
    SCOPED_TRACE(c.name);
    hud_->isOpenLoseBuyStep = false;
    PassLevel::isWinFlag = false;
    LevelManager::iNowMove = 0;
    hud_->SetMovesView(0, 0);
    PassLevel::isWinFlag = c.win;
    LevelManager::iNowMove = c.movesAtCheck;
    StepFor(0.5);
    EXPECT_FALSE(hud_->isOpenLoseBuyStep);
  }
}

TEST_F(DisplayTest, AnOfferAlreadyMadeIsNotMadeAgain) {
  hud_->isOpenLoseBuyStep = true;
  hud_->StartRoutine(hud_->Open_LoseBuyStepUI());
  StepFor(0.5);
  EXPECT_TRUE(hud_->isOpenLoseBuyStep);
}

// ---- set-up by level kind
// ------------------------------------------------------------------------

TEST_F(DisplayTest, TheMovesPictureGoesOnOneGoalAndWolfLevels) {
  struct Case {
    const char* name;
    LevelsType kind;
    int goals;
    bool kept;
  };
  for (const Case c :
       {Case{"two goals", LevelsType::COMMON, 2, true},
        Case{"one goal", LevelsType::COMMON, 1, false}, Case{"wolf", LevelsType::WOLF, 3, false}}) {
    SCOPED_TRACE(c.name);
    LevelManager& lm = LevelManager::Instance();
    lm.levelTpye = c.kind;
    lm.ObjTarget.assign(size_t(c.goals), LevelManager::LevelObject{"A", 10});
    engine::GameObject* bar = engine::GameObject::Create("img_buttom");
    bar->transform()->SetLocalPosition({10, 100, 0});
    hud_->img_buttom = bar->transform();
    hud_->Moves_Img = engine::GameObject::Create("Moves_Img");
    hud_->_Start();
    Step();
    EXPECT_EQ(bool(hud_->Moves_Img), c.kept);
    EXPECT_FLOAT_EQ(bar->transform()->localPosition().y, 20);
    EXPECT_FLOAT_EQ(hud_->_img_buttom.y, 20);
    EXPECT_FLOAT_EQ(hud_->_img_buttom.x, 10);
  }
}

TEST_F(DisplayTest, DescMovesImgRemovesTheMovesPicture) {
  hud_->Moves_Img = engine::GameObject::Create("Moves_Img");
  hud_->DescMoves_Img();
  Step();
  EXPECT_FALSE(hud_->Moves_Img);
  hud_->DescMoves_Img();  // already gone: nothing to do
}

TEST_F(DisplayTest, TheGoalNumberHidesOnlyOnWolfLevelsAfterItsDelay) {
  engine::GameObject* parent = engine::GameObject::Create("NumParent");
  engine::GameObject* number = engine::GameObject::Create("iSprite_Num", parent->transform());
  hud_->iSprite_Num = number;

  LevelManager::Instance().levelTpye = LevelsType::COMMON;
  hud_->SetSprite_Num(4, 0);
  EXPECT_TRUE(number->activeSelf());

  LevelManager::Instance().levelTpye = LevelsType::WOLF;
  hud_->SetSprite_Num(4, 0.5f);
  StepFor(0.4);
  EXPECT_TRUE(number->activeSelf());
  StepFor(0.15);
  EXPECT_FALSE(number->activeSelf());
  EXPECT_FALSE(parent->activeSelf());
}

// ---- boosters
// -------------------------------------------------------------------------------------

TEST_F(DisplayTest, EachBoosterSlotUnlocksItsOwnButton) {
  const char* names[] = {"Skill1_Btn", "Skill2_Btn", "Skill3_Btn", "Skill4_Btn", "Skill5_Btn"};
  engine::Button* buttons[5];
  for (int i = 0; i < 5; ++i) {
    buttons[i] = engine::GameObject::Create(names[i])->AddComponent<engine::Button>();
    buttons[i]->SetInteractable(false);
  }
  hud_->Skill1_Btn = buttons[0];
  hud_->Skill2_Btn = buttons[1];
  hud_->Skill3_Btn = buttons[2];
  hud_->Skill4_Btn = buttons[3];
  hud_->Skill5_Btn = buttons[4];
  // slot: 1 spoon, 2 shuffle, 3 brush, 4 dropper, 5 cream
  const int buttonOfSlot[] = {0, 1, 4, 3, 2, 5};
  for (int slot = 0; slot <= 6; ++slot) {
    SCOPED_TRACE(slot);
    for (engine::Button* b : buttons) b->SetInteractable(false);
    hud_->unSkill(slot);
    for (int i = 0; i < 5; ++i) {
      const bool expected = slot >= 1 && slot <= 5 && buttonOfSlot[slot] == i + 1;
      EXPECT_EQ(buttons[i]->interactable(), expected) << names[i];
    }
  }
}

// ---- panda meter
// ----------------------------------------------------------------------------------

TEST_F(HudTest, PandaResetEmptiesTheMeterAndItsReadyEffect) {
  engine::GameObject* icon = engine::GameObject::Create("panda");
  pandaSkill* panda = icon->AddComponent<pandaSkill>();
  Step();
  EXPECT_EQ(pandaSkill::action.get(), panda);
  panda->Scoreprogress = engine::GameObject::Create("meter")->AddComponent<engine::Image>();
  panda->Scoreprogress->SetFillAmount(1);
  panda->pandai_fxObj = engine::GameObject::Create("ready");
  panda->skillReady = true;
  panda->isShow = false;
  panda->iScore = panda->iNowScore = 50000;

  panda->ResetScore();
  Step();
  EXPECT_FALSE(panda->skillReady);
  EXPECT_TRUE(panda->isShow);
  EXPECT_EQ(panda->iScore, 0);
  EXPECT_EQ(panda->iNowScore, 0);
  EXPECT_FALSE(panda->pandai_fxObj);
  EXPECT_FLOAT_EQ(panda->Scoreprogress->fillAmount(), 0);
}

}  // namespace
