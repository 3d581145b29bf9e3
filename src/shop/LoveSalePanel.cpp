/*
 * Sends the player to the gold shop or on to the level, depending on how the panel is left.
 * clickCloseBtn records the close button, and OnExit changes the scene only when it is set.
 */
#include "shop/LoveSalePanel.h"

#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/SceneManager.h"
#include "level_panels/PanelTexts.h"
#include "shop/ShopCommon.h"
#include "ui/UI.h"

void LoveSalePanel::InitUI() {
  panel = this;
  panel_texts::Set(detail.SKILLBUYTITLE_ft_Text.get(), "LoveSale_Title", "LoveSalePanel");
  panel_texts::Set(detail.buytext_Text.get(), "LoveSale_Title2", "LoveSalePanel");
  panel_texts::Set(detail.UnlimitedText_Text.get(), "LoveSale_Title3", "LoveSalePanel");
}

void LoveSalePanel::OnContinue_Button() {
  DataManager::isLook = true;
  shop::OpenGoldShop();
}

void LoveSalePanel::OnResumeBase() {
  // Back on top (the gold shop closed): this panel goes without its slide and the one below
  // resumes.
  UI& ui = UI::Instance();
  // The top check keeps ClosePanel, which acts on the top panel, from closing a different one.
  if (!ui.Panels().empty() && ui.Panels().back() == this) ui.ClosePanel(false, false);
}

void LoveSalePanel::OnS_CloseButton() {
  UI& ui = UI::Instance();
  if (ui.Panels().empty() || ui.Panels().back() != this) return;
  ui.ClosePanel(true, true);
  // OnExit reads this after the slide; a close by way of OnResumeBase leaves it false and so
  // starts no level.
  clickCloseBtn = true;
}

void LoveSalePanel::OnExit() {
  if (clickCloseBtn) SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
}
