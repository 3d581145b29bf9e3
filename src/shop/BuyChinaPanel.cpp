/*
 * Passes tab clicks, purchases and payments on to the china_shop functions, and itself handles
 * only the tab shown on opening and the badge refresh on exit.
 */
#include "shop/BuyChinaPanel.h"

#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "shop/ChinaShop.h"

void BuyChinaPanel::InitUI() {
  panel = this;
  china_shop::BuildTiles(transform(), 9);  // a bad row stops here: no tab, the choice kept
  DataManager& dm = DataManager::Instance();
  ClickBtnSelect(dm.iSelectBuyChinaType);
  // Reset after use, so a request for another tab holds for one opening only.
  dm.iSelectBuyChinaType = 2;
}

void BuyChinaPanel::OnExit() {
  if (DataManager::Instance().ChangeSceneType == EnumSceneType::GameScene)
    if (GamePanelUI* hud = GamePanelUI::action.get()) hud->ResetSkillIconAll();
}

void BuyChinaPanel::ClickBtnSelect(int index) {
  china_shop::ClickBtnSelect(transform(), index, true);
}

bool BuyChinaPanel::bFirstBuy() {
  return china_shop::bFirstBuy();
}

void BuyChinaPanel::Buy(const std::string& key) {
  china_shop::Buy(key);
}

void BuyChinaPanel::Pay(const std::string& key) {
  china_shop::Pay(key);
}
