#pragma once
// Booster pack 2 (stack panel BuyDaojuLb2): one store product, "FruvelleGoogleLB2", asked
// of the purchase manager by PayButton; what it grants is its row of "PayGold", which the item
// slots of the template show. The close button closes the panel; the completed purchase closes
// it too.

#include "BuyDaojuLb2PanelBase.h"
#include "engine/core/Ref.h"

class BuyDaojuLb2Panel : public BuyDaojuLb2PanelBase {
 public:
  const char* typeName() const override { return "BuyDaojuLb2Panel"; }
  static constexpr const char* kProductId = "FruvelleGoogleLB2";

  void InitUI() override;
  void OnPayButton() override;

  static inline engine::Ref<BuyDaojuLb2Panel> panel;
};
