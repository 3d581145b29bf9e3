/*
 * Grants the gold at most once per day key: a claim stores the key before it adds the gold, and
 * closing_ ignores further presses once a close is under way or scheduled.
 */
#include "shop/VipRewardChinaPanel.h"

#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "shop/ChinaRules.h"
#include "ui/CoroutineController.h"
#include "ui/UI.h"

void VipRewardChinaPanel::InitUI() {
  panel = this;
  DataManager& dm = DataManager::Instance();
  dm.OpenVipTemp = false;
  dm.bBuyok = false;
}

void VipRewardChinaPanel::OnRetrytBtn() {
  if (closing_) return;
  DataManager& dm = DataManager::Instance();
  const std::string key = china_rules::VipDayKey(Util::GetNowTime_Day());
  if (dm.GetDBKey(key, 0) == 1) {
    closing_ = true;
    StartRoutine(CloseLater(1.5));
    return;
  }
  dm.SaveDBKey(key, 1);
  UserManager::Instance().addGold(kGold);
  // The gold is already added by now; without a level scene only the flying icons are skipped.
  if (LevelSceneUI::action)
    CoroutineController::Instance()->StartRoutine(LevelSceneUI::CreateGoldIcon(kGold));
  closing_ = true;
  UI::Instance().ClosePanel(true, false);
}

void VipRewardChinaPanel::OnExit() {
  // Away from the map there is no controller, and nothing follows the reward.
  if (MapController::controller) MapController::OpenChinaLogic();
}

engine::Routine VipRewardChinaPanel::CloseLater(double seconds) {
  co_await engine::Wait(seconds);
  UI::Instance().ClosePanel(true, false);
}
