/*
 * Shows the sugar gift's title and remark and passes its product id to the purchase manager, if
 * there is one.
 */
#include "shop/SugerGiftPanel.h"

#include "engine/ui/Text.h"
#include "level_panels/PanelTexts.h"
#include "shop/PayManager.h"

void SugerGiftPanel::InitUI() {
  panel = this;
  panel_texts::Set(detail.Title_Text.get(), "SugerGift_Title", "SugerGiftPanel");
  panel_texts::Set(detail.Remark_Text.get(), "SugerGift_Remark", "SugerGiftPanel");
}

void SugerGiftPanel::OnBuyButton() {
  if (PayManager* pay = PayManager::pay.get()) pay->Pay(kProductId);
}
