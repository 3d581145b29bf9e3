// The China edition's part of the map HUD: the gem counter, the offer buttons (first pack,
// 24-hour gift with its countdown, the timed gift of the noon and evening windows, the booster
// packs, VIP, sign-in) and their handlers, and the refresh routine on the persistent host.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Clock.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "shop/ChinaRules.h"
#include "ui/BaseUIAnimation.h"
#include "ui/CoroutineController.h"

namespace {

bool LevelRuns() {
  return DataManager::Instance().ChangeSceneType == EnumSceneType::GameScene;
}
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void Click() {
  if (SoundController* sound = SoundController::Sound) sound->playNow("button");
}
// The key is stored before the panel is requested because each offer opens the same SaleChina
// panel; iSaleKey is what tells the offers apart.
void OpenSale(int key) {
  DataManager::Instance().iSaleKey = key;
  MapController::OpenPanelIfBuilt(UIPanelType::SaleChina);
}
// Two digits each, joined by ":" (hours below a day).
std::string Hms(int r) {
  // The hour wraps at 24: 86399 gives 23:59:59, while a full 86400 gives 00:00:00.
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two((r / 3600) % 24) + ":" + two((r / 60) % 60) + ":" + two(r % 60);
}
// The press animation of a China button: only while taps are on, then the squash.
bool Press(engine::GameObject* button) {
  // A false result means the caller must start nothing. With taps on, the result is true even when
  // the animation is skipped for want of an animator or a button.
  if (!DataManager::bClick) return false;
  if (BaseUIAnimation::action && button) BaseUIAnimation::action->ClickButton(button);
  return true;
}

}  // namespace

void LevelSceneUI::LoadCnGb() {
  if (!InitGame::isChina || LevelRuns() || !GoldChinaGBText) return;
  GoldChinaGBText->SetText(china_rules::GemText(UserManager::Instance().GetcnGb()));
}

// Called at set-up and then every five seconds by UpdatIEtrCN, so each step must stand being
// repeated. The first pack and the 24-hour gift follow their saved purchase keys, and the timed
// gift follows bCheckTime. A missing ChinaLB1Btn stops the update of all three buttons.
void LevelSceneUI::ResBtnChina() {
  if (!ChinaLB1Btn || !InitGame::isChina || LevelRuns()) return;
  DataManager& dm = DataManager::Instance();
  Show(ChinaLB1Btn, dm.GetDBKey("PayKeyLogFruvelle_BUYLB1", 0) <= 0);
  if (dm.GetDBKey("Fruvelle_BUYLB11", 0) <= 0) {
    Show(H24Btn, true);
    Calc24Time();
  } else {
    Show(H24Btn, false);
  }
  if (bCheckTime()) {
    // CreateButton is called only on the change from hidden to shown; without the activeSelf test
    // each five-second refresh inside a window would call it again.
    if (dingshijiangliBtn && !dingshijiangliBtn->activeSelf() && BaseUIAnimation::action)
      BaseUIAnimation::action->CreateButton(dingshijiangliBtn, true);
    Show(dingshijiangliBtn, true);
  } else {
    Show(dingshijiangliBtn, false);
  }
}

// ResBtnChina calls this on every refresh while the gift is unbought. b24 is cleared before the
// routine starts, so later calls return at once and only one countdown writes H24Text.
void LevelSceneUI::Calc24Time() {
  if (!b24) return;
  b24 = false;
  CoroutineController::Instance()->StartRoutine(Countdown24(engine::Ref<LevelSceneUI>(this)));
}

// The clock is read once, after the first second; from then on r falls by one per wait. A first
// login 3600 seconds ago gives r = 82800, and the first text is 22:59:59. The last text is
// 00:00:00. With no stored login time r is far below zero and the label is never written. The
// routine runs outside the HUD, so the reference is tested again after each wait.
engine::Routine LevelSceneUI::Countdown24(engine::Ref<LevelSceneUI> hud) {
  co_await engine::Wait(1.0);
  const int first = DataManager::Instance().GetDBKey("DB_FirstLoginGetNowTime", 0);
  int r = first + 86400 - Util::GetNowTime();
  while (r > 0) {
    r -= 1;
    if (!hud) co_return;
    if (hud->H24Text) hud->H24Text->SetText(Hms(r));
    co_await engine::Wait(1.0);
  }
}

// The date is read once so that both claim keys belong to the same day. Each window has its own
// key: a claimed noon gift does not block the evening one, and a new date makes both available
// again.
bool LevelSceneUI::bCheckTime() {
  DataManager& dm = DataManager::Instance();
  const double t = engine::Clock::TimeOfDaySeconds();
  const std::string day = Util::getInterNetTime();
  if (china_rules::InNoonWindow(t) && dm.GetDBKey(china_rules::NoonKey(day), 0) == 0) return true;
  return china_rules::InEveningWindow(t) && dm.GetDBKey(china_rules::EveningKey(day), 0) == 0;
}

// Runs on a host that can outlive the HUD; the loop condition ends it at the first wake-up after
// the HUD is gone. The sign-in button is shown while the claim key for sTime reads 0, so after a
// claim it can stay visible for up to five seconds.
engine::Routine LevelSceneUI::UpdatIEtrCN(engine::Ref<LevelSceneUI> hud) {
  co_await engine::Wait(0.1);
  while (hud) {
    DataManager& dm = DataManager::Instance();
    Show(hud->SignChina, dm.GetDBKey("DB_GGQianDaoBooL" + hud->sTime, 0) == 0);
    hud->ResBtnChina();
    co_await engine::Wait(5.0);
  }
}

// Hides the offer buttons first, whatever the edition, then shows again what applies. The global
// edition returns before the refresh routine starts, so nothing there brings them back.
void LevelSceneUI::StartChina() {
  for (engine::GameObject* go : {ChinaLB1Btn.get(), ChinaLBeibaoBtn.get(), SignChina.get(),
                                 DaojuLibaoChina.get(), H24Btn.get(), dingshijiangliBtn.get()})
    Show(go, false);
  if (!InitGame::isChina) {
    Show(addChinaGB, false);
    Show(ParentChina, false);
    return;
  }
  Show(ParentChina, !LevelRuns());
  // The global sign-in button does nothing in this edition; its own sign-in button stands there.
  if (engine::Transform* sign = transform()->Find("ParentLeft/SignBtn"))
    sign->gameObject()->SetActive(false);
  Show(DaojuLibaoChina, !LevelRuns());
  ResBtnChina();
  if (TimeFull) TimeFull->SetText("已满");
  // Captions in SetText slot order: redeem code, backpack, shop, settings. The loop runs to
  // SetText.size(), now four, so a larger SetText needs more captions here or the read goes past
  // the end.
  static const char* const kEntries[] = {"兑换码", "背包", "商店", "设置"};
  for (size_t i = 0; i < SetText.size(); ++i)
    if (SetText[i]) SetText[i]->SetText(kEntries[i]);
  CoroutineController::Instance()->StartRoutine(UpdatIEtrCN(engine::Ref<LevelSceneUI>(this)));
  LoadCnGb();
}

// ---- handlers ---------------------------------------------------------------------------------

void LevelSceneUI::OpenDingshijiangliChina() {
  if (!DataManager::bClick) return;
  MapController::OpenPanelIfBuilt(UIPanelType::FreeDropsChina);
}

void LevelSceneUI::OpenBuyChinaDJUI() {
  // The flag is set at the tap itself, before the press delay, while iSelectBuyChinaType is set
  // only once the delay is over.
  DataManager::Instance().OpenUILive_Money = true;
  Click();
  StartRoutine(PressDelay(&LevelSceneUI::OpenDaojuShopAfterDelay));
}

void LevelSceneUI::OpenBeiBaoChina() {
  if (!InitGame::isChina) return;
  Click();
  MapController::OpenPanelIfBuilt(UIPanelType::BeiBao);
}

void LevelSceneUI::FaceInvites() {
  if (InitGame::isChina) MapController::OpenPanelIfBuilt(UIPanelType::BuyChina);
}

void LevelSceneUI::ClickOpenSignChina() {
  if (!Press(SignChina)) return;
  StartRoutine(PressDelay(&LevelSceneUI::OpenSignChinaAfterDelay));
}

void LevelSceneUI::ClickOpenDaojuLibaoChina() {
  if (!Press(DaojuLibaoChina)) return;
  StartRoutine(PressDelay(&LevelSceneUI::OpenDaojuLibaoAfterDelay));
}

void LevelSceneUI::ClickOpenSale1() {
  Click();
  StartRoutine(PressDelay(&LevelSceneUI::OpenSale1AfterDelay));
}

void LevelSceneUI::OpenReward24() {
  Click();
  StartRoutine(PressDelay(&LevelSceneUI::OpenReward24AfterDelay));
}

void LevelSceneUI::OpenBuyChinaVip() {
  Click();
  StartRoutine(PressDelay(&LevelSceneUI::OpenChinaVipAfterDelay));
}

// The first opening on a network date requests sale offer 2 and then the shop; later openings on
// that date request the shop alone. The key is saved before the offer opens and contains the date,
// so the offer returns with the next date.
void LevelSceneUI::OpenBuyChinaAfterDelay() {
  DataManager& dm = DataManager::Instance();
  const std::string key = "GGShouChong" + Util::getInterNetTime();
  if (dm.GetDBKey(key, 0) == 0) {
    dm.SaveDBKey(key, 1);
    OpenSale(2);
  }
  MapController::OpenPanelIfBuilt(UIPanelType::BuyChina);
}

void LevelSceneUI::OpenDaojuShopAfterDelay() {
  DataManager::Instance().iSelectBuyChinaType = 0;
  MapController::OpenPanelIfBuilt(UIPanelType::BuyChina);
}

// Opens only when the network date and the device's local date are the same string, so both must
// keep one format. When they differ, the tap ends here with no panel.
void LevelSceneUI::OpenSignChinaAfterDelay() {
  if (Util::getInterNetTime() == engine::Clock::LocalDateKey())
    MapController::OpenPanelIfBuilt(UIPanelType::SignChina);
}

// Alternates two offers across taps, and the saved counter keeps the turn between sessions. From 0
// it opens 8 and saves 1; from 1 it opens 6 and saves 2; from 2 it opens 8 and saves 1. The
// counter never goes back to 0.
void LevelSceneUI::OpenDaojuLibaoAfterDelay() {
  DataManager& dm = DataManager::Instance();
  const int k = dm.GetDBKey("ClickOpenDaojuLibaoChinaClick1", 0);
  dm.SaveDBKey("ClickOpenDaojuLibaoChinaClick1", k >= 2 ? 1 : k + 1);
  OpenSale(k == 0 || k >= 2 ? 8 : 6);
}

void LevelSceneUI::OpenSale1AfterDelay() {
  OpenSale(1);
}
void LevelSceneUI::OpenReward24AfterDelay() {
  OpenSale(11);
}
void LevelSceneUI::OpenChinaVipAfterDelay() {
  OpenSale(10);
}
