#pragma once
// The extra-moves offer as the HUD tests see it: a stack panel of type LoseBuyStep that counts
// how often it was entered.

#include "engine/res/ComponentRegistry.h"
#include "ui/BasePanel.h"

class OfferProbe : public BasePanel {
 public:
  const char* typeName() const override { return "OfferProbe"; }
  UIType GetUIType() override { return UIType::STATIC; }
  void OnEnterBase(UIPanelType type) override {
    ++entered;
    BasePanel::OnEnterBase(type);
  }

  static void Register() {
    engine::ComponentRegistry::Register<OfferProbe>(
        "OfferProbe", [](OfferProbe& p, const engine::Props& props) { p.Deserialize(props); });
  }

  static inline int entered = 0;
};
