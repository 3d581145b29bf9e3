/*
 * Passes the panel's tile building, tab choice and purchases on to china_shop, so their rules live
 * there. InitUI builds the tiles first, then picks the tab.
 */
#include "shop/BuyPanel.h"

#include "foundation/DataManager.h"
#include "shop/ChinaShop.h"

void BuyPanel::InitUI() {
  panel = this;
  InitBuyUI();
  DataManager& dm = DataManager::Instance();
  ClickBtnSelect(dm.iSelectBuyChinaType);
  dm.iSelectBuyChinaType = 2;
}

void BuyPanel::InitBuyUI() {
  china_shop::BuildTiles(transform(), 6);
}

void BuyPanel::ClickBtnSelect(int index) {
  china_shop::ClickBtnSelect(transform(), index, false);
}

bool BuyPanel::bFirstBuy() {
  return china_shop::bFirstBuy();
}

void BuyPanel::Buy(const std::string& key) {
  china_shop::Buy(key);
}

void BuyPanel::Pay(const std::string& key) {
  china_shop::Pay(key);
}
