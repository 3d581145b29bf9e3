/*
 * Sets the pack's title on opening and sends its fixed product id to PayManager when one exists.
 */
#include "shop/BuyDaojuLb1Panel.h"

#include "engine/ui/Text.h"
#include "level_panels/PanelTexts.h"
#include "shop/PayManager.h"

void BuyDaojuLb1Panel::InitUI() {
  panel = this;
  panel_texts::Set(detail.SaleTitle_Text.get(), "BoosterPack_Title", "BuyDaojuLb1Panel");
}

void BuyDaojuLb1Panel::OnPayButton() {
  if (PayManager* pay = PayManager::pay.get()) pay->Pay(kProductId);
}
