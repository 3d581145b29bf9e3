#pragma once
// The China edition's shop (stack panel BuyChina), three tabs: boosters (nine tiles from
// "BuyDaojuChina", each handing its offer to the purchase confirmation), gift packs bought with
// gold ("Fruvelle_LB1" to "_LB3" of "PayGoldChina") and gems (the store products
// "Fruvelle_1" to "_6" through the China purchase request), whose page before the first gem
// purchase ("DBbFirstBuy" 0) differs from the one after. It opens on DataManager
// iSelectBuyChinaType and sets it back to 2; closing it inside a level refreshes the level's
// booster badges.

#include <string>

#include "BuyChinaPanelBase.h"
#include "engine/core/Ref.h"

class BuyChinaPanel : public BuyChinaPanelBase {
 public:
  const char* typeName() const override { return "BuyChinaPanel"; }
  void InitUI() override;
  void OnExit() override;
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

  static inline engine::Ref<BuyChinaPanel> panel;
};
