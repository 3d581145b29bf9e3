#pragma once
// Booster pack 1 (stack panel BuyDaojuLb1): one store product, "FruvelleGoogleLB1", asked
// of the purchase manager by PayButton; what it grants is its row of "PayGold", which the item
// slots of the template show. The close button closes the panel; the completed purchase closes
// it too.

#include "BuyDaojuLb1PanelBase.h"
#include "engine/core/Ref.h"

class BuyDaojuLb1Panel : public BuyDaojuLb1PanelBase {
 public:
  const char* typeName() const override { return "BuyDaojuLb1Panel"; }
  static constexpr const char* kProductId = "FruvelleGoogleLB1";

  void InitUI() override;
  void OnPayButton() override;

  static inline engine::Ref<BuyDaojuLb1Panel> panel;
};
