// The HUD's pause: the pause button, the back key (closing the top panel first) and the pause
// after the application comes back from the background.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/store/Prefs.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "hud/BackKeyPanels.h"
#include "hud/GamePanelUI.h"
#include "hud/GuideUI.h"
#include "level/PassLevel.h"
#include "level_panels/PausePanel.h"
#include "level_panels/ReadyGoPanel.h"
#include "shop/LoseBuyStepPanel.h"
#include "ui/BasePanel.h"
#include "ui/BaseUI.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// A panel of this type is on the panel stack.
bool PanelOpen(UIPanelType type) {
  if (!UI::HasInstance()) return false;
  for (BasePanel* panel : UI::Instance().Panels())
    if (panel && panel->GetUIPanelType() == type) return true;
  return false;
}

}  // namespace

const char* GamePanelUI::PauseGate(bool withOverlays) const {
  if (isUseQP()) return "colour wheel";
  if (DataManager::Instance().bplayGameSkill) return "start show";
  if (withOverlays && ReadyGoPanel::panel) return "start banner";
  if (withOverlays && GuideUI::action) return "tutorial";
  if (DataManager::bSkillIng) return "booster";
  if (PassLevel::isWinFlag) return "won";
  if (!CheckUseSkill()) return "not ready";
  return nullptr;
}

void GamePanelUI::OpenPause() {
  DataManager::Instance().GAEvent("Level:Pause:Level_" + std::to_string(DataManager::iSelectNowLv));
  UI::Instance().OpenPanel(UIPanelType::Pause);
}

void GamePanelUI::PauseClick() {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("button");
  if (PauseGate(true)) return;
  OpenPause();
}

void GamePanelUI::Pause() {
  PauseClick();
}

bool GamePanelUI::Pause3() {
  if (PauseGate(false)) return false;
  engine::Prefs::SetInt("houtaiPause", 1);
  OpenPause();
  return true;
}

engine::Routine GamePanelUI::PressPause() {
  if (LoseBuyStepPanel::panel || PanelOpen(UIPanelType::BuyGold) || ReadyGoPanel::panel ||
      GuideUI::action || PausePanel::panel)
    co_return;
  double waited = 0;
  for (;;) {
    if (PausePanel::panel) co_return;  // an earlier attempt opened it
    if (Pause3()) co_return;
    co_await engine::Wait(0.01);
    waited += 0.01;
    if (waited > 2.0) co_return;
  }
}

void GamePanelUI::BackKey() {
  // 1. The win overlay closes (and the steps below still follow).
  if (PassLevel* rules = PassLevel::action.get();
      rules && PassLevel::isWinFlag && rules->ExitBtn && rules->ExitBtn->activeInHierarchy())
    rules->OnWinUIClose();
  // 2. The old booster pop-up closes.
  if (engine::GameObject* popup = UIManager::Instance().GetOpenUI(EnumUIType::ReadBuy)) {
    if (BaseUI* ui = popup->GetComponent<BaseUI>()) ui->CloseUI(false);
    return;
  }
  // 3. The top panel closes while one of the listed panels is open.
  if (BackKeyPanelOpen()) {
    UI::Instance().ClosePanel(true, false);
    return;
  }
  // 4. Otherwise the level pauses.
  Pause();
}

void GamePanelUI::Update() {
  BaseUI::Update();
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
      engine::Input::GetKeyDown(engine::KeyCode::F))
    BackKey();
  PandaTap();
}

void GamePanelUI::OnApplicationPause(bool paused) {
  if (!paused) StartRoutine(PressPause());
}
