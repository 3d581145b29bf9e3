/*
 * Runs the China sale pop-up, one panel whose look, payment and way out all depend on
 * DataManager's iSaleKey. The opener sets the key, InitUI dresses the panel for it, and Onpay
 * gives a free gift, opens the shop or requests the store product. Leaving is part of the flow
 * too: OnExit can start the level or continue a waiting Retry, depending on flags in DataManager.
 * OpenLoseSale and ReplayAfterLoseSale handle that Retry and share its two flags, so the order in
 * which they are set and cleared matters.
 */
#include "shop/SaleChinaPanel.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/SceneManager.h"
#include "foundation/UserManager.h"
#include "foundation/Util.h"
#include "level/LevelManager.h"
#include "map/LevelSceneUI.h"
#include "map/MapController.h"
#include "shop/ChinaRules.h"
#include "shop/ChinaShop.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

std::string Product(int key) {
  return "Fruvelle_BUYLB" + std::to_string(key);
}
// The saved purchase mark of an offer: key 3 gives "PayKeyLogFruvelle_BUYLB3".
std::string Bought(int key) {
  return "PayKeyLog" + Product(key);
}
DataManager& dm() {
  return DataManager::Instance();
}
// With `china` set, the HUD's China buttons are refreshed as well.
void RefreshHud(bool china) {
  if (LevelSceneUI* hud = LevelSceneUI::action.get()) {
    hud->RefreshUI();
    if (china) hud->ResBtnChina();
  }
}

}  // namespace

void SaleChinaPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  spBtn_null = p.GetSprite("spBtn_null");
}

// Key 2 reads "top up now", 5 and 11 "claim for free", 10 "buy for 30 yuan", and all others "buy
// now".
const char* SaleChinaPanel::PayText(int key) {
  switch (key) {
    case 2:
      return "立即充值";
    case 5:
    case 11:
      return "免费领取";
    case 10:
      return "30元购买";
    default:
      return "立即购买";
  }
}

bool SaleChinaPanel::Gift24Ready() {
  if (dm().GetDBKey("Fruvelle_BUYLB11", 0) > 0) return false;
  // The comparison is strict: with a first start at 1000, the gift is ready from 87401, not at
  // 87400.
  return dm().GetDBKey("DB_FirstLoginGetNowTime", 0) + 86400 < Util::GetNowTime();
}

void SaleChinaPanel::InitUI() {
  panel = this;
  DataManager& d = dm();
  if (d.OpenSaleChina) d.OpenSaleChinaAndPlay = true;
  const int key = d.iSaleKey;
  if (engine::Text* label = detail.ExitUIConBtn_Text.get()) label->SetText(PayText(key));
  engine::Button* pay = detail.pay_Button.get();
  // The pay button sits 15 units lower for these four keys.
  if (pay && (key == 6 || key == 8 || key == 9 || key == 10)) {
    engine::Transform* t = pay->transform();
    const engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y - 15, p.z});
  }
  // The starter gift shows no close button; its claim closes the panel through ScloseUI.
  if (key == 5 && detail.S_CloseButton_Button)
    detail.S_CloseButton_Button->gameObject()->SetActive(false);
  // The exact opposite of the time test in Gift24Ready: until the day has passed the button is
  // disabled and, if the template supplies one, shows the disabled sprite.
  if (key == 11 && pay &&
      dm().GetDBKey("DB_FirstLoginGetNowTime", 0) + 86400 >= Util::GetNowTime()) {
    pay->SetEnabled(false);
    if (auto* img = pay->gameObject()->GetComponent<engine::Image>())
      if (spBtn_null) img->SetSprite(spBtn_null);
  }
  if (detail.Panel_Image)
    if (auto bg =
            engine::Resources::TryLoadSprite("Img/salesgift/sales_gem_" + std::to_string(key)))
      detail.Panel_Image->SetSprite(bg);
  d.bCloseSale = false;
}

void SaleChinaPanel::Onpay() {
  DataManager& d = dm();
  const int key = d.iSaleKey;
  UserManager& um = UserManager::Instance();
  // One-time offers stop here once their purchase mark is saved.
  if ((key == 1 || key == 3 || key == 5 || key == 9) && d.GetDBKey(Bought(key), 0) > 0) return;
  if (key == 11) {
    if (!Gift24Ready()) return;
    // The claim is saved before the gifts are given, so another tap during the 3 s before closing
    // fails Gift24Ready and gives nothing more.
    d.SaveDBKey("Fruvelle_BUYLB11", 1);
    um.addGold(20);
    um.SendRewardSkill(0, 2, Put_SkillType::skill_spoon);
    um.AddLove5(2);
    RefreshHud(true);
    // The two lists run in parallel, an icon and its amount; the last pair shows the 20 gold added
    // above.
    if (BaseUIAnimation::action) BaseUIAnimation::action->ShowProp({13, 1, 15}, {2, 2, 20});
    ScloseUI();
    return;
  }
  if (key == 2) {
    // Set before the shop opens. This offer stays below it and leaves through OnResumeBase when
    // the shop closes.
    d.icloseOpenID = 1;
    MapController::OpenPanelIfBuilt(UIPanelType::BuyChina);
    return;
  }
  if (key == 5) {
    d.SaveDBKey(Bought(5), 1);
    um.addGold(10);
    um.SendRewardSkill(0, 2, Put_SkillType::skill_spoon);
    um.AddLoveInfinite(1);
    RefreshHud(false);
    if (BaseUIAnimation::action) BaseUIAnimation::action->ShowProp({8, 1, 15}, {2, 2, 10});
    ScloseUI();
    return;
  }
  china_shop::Pay(Product(key));
  engine::Log::Info(Product(key));
}

void SaleChinaPanel::OnS_CloseButton() {
  if (dm().iSaleKey == 4) {
    MapController::OpenPanelIfBuilt(UIPanelType::BuyLivesChina);
    return;
  }
  UI::Instance().ClosePanel(true, false);
}

void SaleChinaPanel::OnResumeBase() {
  // The panel opened over the offer (the shop of key 2, the lives panel of key 4) has closed:
  // the offer goes with it, at once.
  UI::Instance().ClosePanel(false, false);
}

void SaleChinaPanel::OnExit() {
  DataManager& d = dm();
  // Tested before OpenSaleChina is cleared below, because that flag tells that the offer came from
  // the pre-level panel.
  if (d.OpenSaleChina && (d.iSaleKey == 6 || d.iSaleKey == 8))
    SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
  d.OpenSaleChina = false;
  if (d.bLoseOpenSale && d.bLoseOpenSaleReplay) ReplayAfterLoseSale();
}

// Returns true whenever a Retry was waiting, even if the pop-up failed to open, because the replay
// has then been started already.
bool SaleChinaPanel::OpenLoseSale() {
  DataManager& d = dm();
  if (!d.bLoseOpenSale || !d.bLoseOpenSaleReplay) return false;
  const std::string count = china_rules::LoseSaleDayKey(Util::GetNowTime_Day());
  d.SaveDBKey(count, d.GetDBKey(count, 0) + 1);
  // The key must be set before OpenPanel, since InitUI reads it to pick the picture and the button
  // text.
  d.iSaleKey = china_rules::kLoseSaleKey;
  // Without the pop-up the Retry still plays the level: never a map with nothing open.
  UI& ui = UI::Instance();
  ui.OpenPanel(UIPanelType::SaleChina);
  // A failed opening is recognised by the stack: the sale must now be its top panel.
  const std::vector<BasePanel*> open = ui.Panels();
  if (open.empty() || !open.back() || open.back()->GetUIPanelType() != UIPanelType::SaleChina)
    ReplayAfterLoseSale();
  return true;
}

void SaleChinaPanel::ReplayAfterLoseSale() {
  DataManager& d = dm();
  // Both flags go first. The scene change below may close the panel, and OnExit would start the
  // replay a second time if they were still set.
  d.bLoseOpenSale = false;
  d.bLoseOpenSaleReplay = false;
  LevelManager& lm = LevelManager::Instance();
  if (DataManager::iSelectNowLv < 3) {
    lm.iLevelIndex = DataManager::iSelectNowLv;
    SceneManager::Instance().ChangeScene(EnumSceneType::GameScene);
    return;
  }
  // Passes the request on for the map: bReplay says that a replay is wanted and iReplay carries
  // the level index.
  d.bReplay = true;
  d.iReplay = lm.iLevelIndex;
  if (MapController::controller)
    MapController::OpenReplayRequest();  // already on the map
  else
    SceneManager::Instance().ChangeScene(EnumSceneType::LevelScene);
}

void SaleChinaPanel::SaleClose() {
  // InitUI sets this mark to false; only this way of closing sets it to true.
  dm().bCloseSale = true;
  UI::Instance().ClosePanel(true, false);
}

void SaleChinaPanel::ScloseUI() {
  if (closing_) return;  // one close for the first claim
  closing_ = true;
  StartRoutine(CloseLater());
}

engine::Routine SaleChinaPanel::CloseLater() {
  co_await engine::Wait(3.0);
  UI::Instance().ClosePanel(true, false);
}
