#pragma once
// The sugar gift (stack panel SugerGift): one store product, "FruvelleGoogle_SugarGift". Buy
// asks the purchase manager for it at once (its own throttle drops a request within 5 s of the
// last one); the panel stays open until the completed purchase closes it or the player closes it.

#include "SugerGiftPanelBase.h"
#include "engine/core/Ref.h"

class SugerGiftPanel : public SugerGiftPanelBase {
 public:
  const char* typeName() const override { return "SugerGiftPanel"; }

  static constexpr const char* kProductId = "FruvelleGoogle_SugarGift";

  void InitUI() override;
  void OnBuyButton() override;

  static inline engine::Ref<SugerGiftPanel> panel;
};
