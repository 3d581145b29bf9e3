// The game scene's UI root opens the head-up display through the pop-up manager and leaves the
// one-pop-up flag clear, so other pop-ups can still open; the display's template binds every
// node the display uses.
#include <gtest/gtest.h>

#include <string>

#include "HudTest.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "hud/GameSceneUI.h"
#include "ui/UIManager.h"

namespace {

class SceneUiTest : public HudTest {
 protected:
  static UIManager& manager() { return UIManager::Instance(); }
  static bool PopupFlag() { return DataManager::Instance().bGameingOpenUI; }
};

TEST_F(SceneUiTest, TheSceneRootOpensTheDisplayAndClearsThePopupFlag) {
  GameSceneUI* root = engine::GameObject::Create("GameSceneUI")->AddComponent<GameSceneUI>();
  EXPECT_EQ(root->GetUIType(), EnumUIType::GameSceneUI);
  Step();
  ASSERT_TRUE(GamePanelUI::action);
  EXPECT_EQ(manager().GetOpenUI(EnumUIType::GamePanelUI), GamePanelUI::action->gameObject());
  EXPECT_FALSE(PopupFlag()) << "cleared right after the display was opened";
  Step();  // the display's first run
  EXPECT_FALSE(PopupFlag()) << "the display's first run does not set it";
  EXPECT_EQ(GamePanelUI::action->State(), EnumObjectState::Ready);

  // So another pop-up is not refused (its template is missing here: the manager tries it).
  engine::Log::Clear();
  manager().OpenUI(EnumUIType::SettingUI, {});
  EXPECT_TRUE(engine::Log::Contains("Prefabs/UI/SettingUI"));
  EXPECT_TRUE(manager().IsOpen(EnumUIType::GamePanelUI));
}

TEST_F(SceneUiTest, WithoutTheClearTheDisplaysOwnRequestWouldBlockEveryOtherPopup) {
  // The flag the request sets stays set until the scene root clears it.
  manager().OpenUI(EnumUIType::GamePanelUI, {});
  EXPECT_TRUE(PopupFlag());
  engine::Log::Clear();
  manager().OpenUI(EnumUIType::SettingUI, {});
  EXPECT_FALSE(engine::Log::Contains("Prefabs/UI/SettingUI")) << "refused";
}

TEST_F(SceneUiTest, TheTemplateBindsEveryNodeOfTheDisplay) {
  engine::Log::Clear();
  GamePanelUI* hud = OpenHud();
  ASSERT_TRUE(hud);
  for (const std::string& line : engine::Log::TakeLines())
    EXPECT_EQ(line.find("GamePanelUI"), std::string::npos) << line;
  EXPECT_TRUE(hud->imovetext && hud->lvtext && hud->GameScoreText && hud->Scoreprogress);
  EXPECT_TRUE(hud->star1 && hud->star2 && hud->star3);
  EXPECT_TRUE(hud->par_Goal_star && hud->parUI_star);
  EXPECT_TRUE(hud->NextText && hud->Game_Interface_Moves && hud->iSprite_Num);
  EXPECT_TRUE(hud->Moves_Img && hud->Moves_Img->GetComponent<engine::Skeleton>());
  EXPECT_TRUE(hud->Moves_Img->GetComponent<engine::Canvas>());
  EXPECT_TRUE(hud->bushuObj && hud->img_buttom && hud->_img_buttom && hud->topbgimage);
  EXPECT_TRUE(hud->left && hud->right && hud->animator);
  EXPECT_TRUE(hud->Skill1_Btn && hud->Skill2_Btn && hud->Skill3_Btn && hud->Skill4_Btn &&
              hud->Skill5_Btn && hud->SpriteSuo);
  EXPECT_EQ(hud->Scoreprogress->type(), engine::Image::Type::Filled);
  // Each button's parent holds the background of its HUD slot.
  for (int slot = 1; slot <= 5; ++slot) {
    engine::Button* b = hud->SkillButton(slot);
    ASSERT_TRUE(b) << slot;
    EXPECT_TRUE(b->gameObject()->parent()->transform()->Find("bgImage" + std::to_string(slot)))
        << slot;
  }
}

TEST_F(SceneUiTest, TheWinSequencesHideTriggerMovesTheBarsAway) {
  GamePanelUI* hud = OpenHud();
  ASSERT_TRUE(hud && hud->animator);
  hud->_Start();
  engine::Transform* top = hud->topbgimage->transform()->parent();
  const float topY = top->localPosition().y;
  const float barY = hud->img_buttom->transform()->localPosition().y;
  hud->animator->SetTrigger("hide");
  StepFor(0.6);
  EXPECT_GT(top->localPosition().y, topY + 250);
  EXPECT_LT(hud->img_buttom->transform()->localPosition().y, barY - 200);
}

}  // namespace
