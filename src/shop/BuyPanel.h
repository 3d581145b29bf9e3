#pragma once
// The variant layout of the China shop (BuyPanel): six booster tiles, three gift packs bought
// with gold and two rows of the six gem packs; it opens on DataManager iSelectBuyChinaType and
// sets it back to 2. Nothing in the game opens it; the panel registry gives it the type Shop.

#include "BuyPanelBase.h"
#include "engine/core/Ref.h"

class BuyPanel : public BuyPanelBase {
 public:
  const char* typeName() const override { return "BuyPanel"; }
  void InitUI() override;
  void InitBuyUI();
  void ClickBtnSelect(int index);
  bool bFirstBuy();
  void Buy(const std::string& key);
  void Pay(const std::string& key);

  void OnS_TButton() override { ClickBtnSelect(0); }
  void OnS_TButton1() override { ClickBtnSelect(1); }
  void OnS_TButton2() override { ClickBtnSelect(2); }
  void OnS_lbButton() override { Buy("Fruvelle_LB1"); }
  void OnS_lbButton2() override { Buy("Fruvelle_LB2"); }
  void OnS_lbButton3() override { Buy("Fruvelle_LB3"); }
  void OnS_btnButton() override { Pay("Fruvelle_1"); }
  void OnS_btnButton1() override { Pay("Fruvelle_2"); }
  void OnS_btnButton2() override { Pay("Fruvelle_3"); }
  void OnS_btnButton3() override { Pay("Fruvelle_4"); }
  void OnS_btnButton4() override { Pay("Fruvelle_5"); }
  void OnS_btnButton5() override { Pay("Fruvelle_6"); }
  void OnS_zs2Button() override { Pay("Fruvelle_1"); }
  void OnS_zs2Button1() override { Pay("Fruvelle_2"); }
  void OnS_zs2Button2() override { Pay("Fruvelle_3"); }
  void OnS_zs2Button3() override { Pay("Fruvelle_4"); }
  void OnS_zs2Button4() override { Pay("Fruvelle_5"); }
  void OnS_zs2Button5() override { Pay("Fruvelle_6"); }

  static inline engine::Ref<BuyPanel> panel;
};
