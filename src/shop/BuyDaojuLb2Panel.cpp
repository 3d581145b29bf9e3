/*
 * Writes the title when opened; a press on Pay passes the constant product id to PayManager, if
 * present.
 */
#include "shop/BuyDaojuLb2Panel.h"

#include "engine/ui/Text.h"
#include "level_panels/PanelTexts.h"
#include "shop/PayManager.h"

void BuyDaojuLb2Panel::InitUI() {
  panel = this;
  panel_texts::Set(detail.SaleTitle_Text.get(), "BoosterPack_Title", "BuyDaojuLb2Panel");
}

void BuyDaojuLb2Panel::OnPayButton() {
  if (PayManager* pay = PayManager::pay.get()) pay->Pay(kProductId);
}
