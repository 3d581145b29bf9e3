/*
 * Fills the exit confirmation and carries out the step the player confirms. The remark shown and
 * the step taken both depend on ChangeSceneType, so InitUI and OnSure_Button must sort the scene
 * types alike.
 */
#include "level_panels/ExitPanel.h"

#include "engine/app/App.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/InitGame.h"
#include "foundation/SceneManager.h"
#include "level_panels/PanelTexts.h"
#include "ui/UI.h"

namespace {

constexpr int kInterstitialLevel = 24;

}  // namespace

void ExitPanel::InitUI() {
  panel = this;
  DataManager& dm = DataManager::Instance();
  const EnumSceneType scene = dm.ChangeSceneType;
  // Every other scene type counts as a level, matching the default case in OnSure_Button.
  const bool inLevel = scene != EnumSceneType::None && scene != EnumSceneType::MainScene &&
                       scene != EnumSceneType::LevelScene;
  panel_texts::Set(detail.ExitUIRemark_ft_Text.get(), inLevel ? "ExitUIRemark2" : "ExitUIRemark1",
                   "ExitPanel");
  panel_texts::Set(detail.ExitTitle_ft_Text.get(), "ExitTitle", "ExitPanel");
  panel_texts::Set(detail.ExitUIConBtn_ft_Text.get(), "ExitUIConBtn", "ExitPanel");
  panel_texts::Set(detail.ExitUISureBtn_ft_Text.get(), "ExitUISureBtn", "ExitPanel");
  if (engine::Text* consume = detail.consumeText_ft_Text.get())
    consume->SetText(InitGame::isChina ? "-5" : "-1");
  showInterstitial();
}

void ExitPanel::showInterstitial() {
  DataManager& dm = DataManager::Instance();
  // Returns before the count moves, so openings below level 24 do not shift the odd and even
  // rhythm.
  if (DataManager::iSelectNowLv < kInterstitialLevel) return;
  dm.exitCount += 1;
  // From a count of 0, the first opening gives 1 and stops, the second gives 2 and goes on. The
  // count has already moved by the time the ad-free and store tests run.
  if (dm.exitCount % 2 != 0) return;
  if (dm.GetDBKey("db_ADFree", 0) == 1) return;
  // The phone build of the Google store; the desktop build stands in for the phone.
  if (dm.b_isIOS || !dm.b_isGoolge) return;
  const std::string key = DBKey::Day("FB_inadsnum");
  dm.SaveDBKey(key, dm.GetDBKey(key, 0) + 1);
}

void ExitPanel::OnS_Close_Button() {
  UI::Instance().ClosePanel(true, false);
}

void ExitPanel::OnContinue_Button() {
  UI::Instance().ClosePanel(true, false);
}

void ExitPanel::OnSure_Button() {
  DataManager& dm = DataManager::Instance();
  // Handled ahead of the switch because every case there returns.
  if (GameController* gc = GameController::Instance; gc && gc->launchType == 1) {
    dm.GAEvent("4-2-3");
    gc->launchType = 3;
  }
  switch (dm.ChangeSceneType) {
    case EnumSceneType::None:
    case EnumSceneType::MainScene:
      engine::App::Quit();
      return;
    case EnumSceneType::LevelScene:
      SceneManager::Instance().ChangeScene(EnumSceneType::MainScene);
      return;
    default:
      // Cleared before the change is requested, so the map is not entered with the flag still set.
      dm.bOpenReplay = false;
      SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
      return;
  }
}
