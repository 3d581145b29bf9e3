/*
 * Sells a full set of lives for a flat gold price and then removes itself from the panel stack. A
 * tap goes through OnRetryt_BUtton to Call_buyPower, which refills, opens the gold shop or reports
 * that nothing is missing. Two flags keep these paths apart: buyOk marks a refill already paid,
 * closing_ marks a panel already on its way out.
 */
#include "shop/BuyLivesPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/DeveloperMode.h"
#include "foundation/InitGame.h"
#include "foundation/SceneManager.h"
#include "foundation/TableLookupError.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "map/LevelSceneUI.h"
#include "shop/BuyOneHLibaoPanel.h"
#include "shop/PayManager.h"
#include "shop/ShopCommon.h"
#include "ui/UI.h"

namespace {

DataManager& dm() {
  return DataManager::Instance();
}

// A key missing from the text table costs one label and a warning; the rest of the set-up goes on.
void Label(engine::Text* label, const char* key) {
  if (!label) return;
  try {
    dm().SetLanguageFont(label, engine::Color::white(), engine::Color::white(), 0, key, "Public");
  } catch (const TableLookupError& e) {
    engine::Log::Warning(std::string("lives shop: no text for ") + key + ": " + e.what());
  }
}

// Lives above the maximum count as full too, so the number missing is at least 1 wherever this
// returns false.
bool LivesFullOrUnlimited() {
  UserManager& um = UserManager::Instance();
  return um.getPower() >= dm().iLoveMaxAll || um.getLoveInfinite() > 0;
}

}  // namespace

void BuyLivesPanel::InitUI() {
  panel = this;
  dm().bBuyLivesUI = false;
  buyOk = false;
  InitLanguageFont();
  LoadStar();
  if (detail.advertisingButton_Button)
    detail.advertisingButton_Button->gameObject()->SetActive(DeveloperMode::On());
  // The close waits for the next frame, after this set-up has returned.
  if (UserManager::Instance().getLoveInfinite() > 0) {
    shop::Toast("BuyLives_Infinite");
    StartRoutine(CloseNextFrame(true));
  }
}

void BuyLivesPanel::InitLanguageFont() {
  Label(detail.BuyliveTitle_Text.get(), "BuyLives_Title");
  Label(detail.remark_Text.get(), "BuyLives_Title2");
  Label(detail.freeText_Text.get(), "Game_freeText");
}

void BuyLivesPanel::LoadStar() {
  if (detail.TimeFull_Text)
    detail.TimeFull_Text->SetText(std::to_string(UserManager::Instance().getPower()) + "/5");
}

void BuyLivesPanel::OnRetryt_BUtton() {
  // Blocks further taps during the 0.2 s between the refill and the close, which would otherwise
  // reach the purchase again.
  if (closing_ || buyOk) return;
  if (InitGame::isChina && LivesFullOrUnlimited()) {
    closing_ = true;
    shop::CloseIfTop(this);
    return;
  }
  Call_buyPower();
}

void BuyLivesPanel::Call_buyPower() {
  UserManager& um = UserManager::Instance();
  if (!LivesFullOrUnlimited()) {
    // The price does not depend on this number: with a maximum of 5, a player with 4 lives pays 60
    // for one life and a player with none pays 60 for five.
    const int missing = dm().iLoveMaxAll - um.getPower();
    if (um.getGold() < kPrice) {
      shop::OpenGoldShop();
      return;
    }
    // Set before the gold is spent; CloseAfterRefill also needs it to reload the level.
    buyOk = true;
    dm().SaveDBKey("DB_FirstBuyPower" + Util::GetNowTime_Day(), 1);
    um.buyPower(kPrice, missing);
    if (LevelSceneUI::action) LevelSceneUI::action->RefreshUI();
    LoadStar();
    StartRoutine(CloseAfterRefill());
    return;
  }
  shop::Toast("BuyLives_Full");
  closing_ = true;
  shop::CloseIfTop(this);
}

engine::Routine BuyLivesPanel::CloseAfterRefill() {
  co_await engine::Wait(0.2);
  // Inside a level the scene change takes the place of closing the panel.
  if (dm().ChangeSceneType == EnumSceneType::GameScene && buyOk) {
    SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
    co_return;
  }
  closing_ = true;
  shop::CloseIfTop(this);
}

void BuyLivesPanel::OnadvertisingButton() {
  // A desktop aid of developer mode: the placement grants nothing.
  if (!DeveloperMode::On()) return;
  if (PayManager* pay = PayManager::pay.get()) pay->VideoCallBack("BuyLives");
}

void BuyLivesPanel::OnResumeBase() {
  BuyLivesPanelBase::OnResumeBase();
  StartRoutine(CloseNextFrame(false));
}

engine::Routine BuyLivesPanel::CloseNextFrame(bool withExit) {
  co_await engine::NextFrame();
  if (closing_) co_return;
  closing_ = true;
  UI& ui = UI::Instance();
  // ClosePanel is not told which panel to close, so this one must be on top first; otherwise the
  // call could hit another panel.
  const auto panels = ui.Panels();
  if (!panels.empty() && panels.back() == this) ui.ClosePanel(withExit, false);
}
