#pragma once
// The China edition's sale pop-up (stack panel SaleChina): eleven offers by DataManager
// iSaleKey, set by the opener. Keys 1, 3, 4, 6 to 10 request the store product
// "Fruvelle_BUYLB" + key (1, 3 and 9 once: "PayKeyLogFruvelle_BUYLB" + key); key 2 opens the
// gem tab of the China shop over the pop-up; key 5 is the free starter gift (once) and key 11
// the free 24-hour gift (from 24 hours after the first start, once, "Fruvelle_BUYLB11"), each
// closing the pop-up 3 s after the claim. Key 4's close button covers the pop-up with the China
// lives panel instead; a panel opened over the pop-up takes it along when it closes. Opened by
// the pre-level panel's start (keys 6 and 8), leaving it starts the level. Opened on the map
// after a lost level's Retry (the lose sale, key 7), leaving it plays the level again.

#include <memory>

#include "SaleChinaPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Props;
class Sprite;
}  // namespace engine

class SaleChinaPanel : public SaleChinaPanelBase {
 public:
  const char* typeName() const override { return "SaleChinaPanel"; }
  // Template properties: those of BasePanel and "spBtn_null" (the disabled pay button).
  void Deserialize(const engine::Props& p);
  void InitUI() override;
  void OnS_CloseButton() override;
  void Onpay() override;
  void OnResumeBase() override;
  void OnExit() override;
  void SaleClose();
  void ScloseUI();

  // The pay button's text of a key.
  static const char* PayText(int key);
  // The 24-hour gift can be claimed: unclaimed and 86,400 s after the first start.
  static bool Gift24Ready();
  // The map's arrival in the China edition: with a Retry waiting on the lose sale
  // (DataManager bLoseOpenSale and bLoseOpenSaleReplay), counts today's lose sale and opens it
  // (key 7); when it cannot open, the level is played again at once. False when none waits.
  static bool OpenLoseSale();
  // The Retry after the lose sale: levels 1 and 2 restart at once, later levels open their
  // pre-level panel on the map. Both flags are cleared.
  static void ReplayAfterLoseSale();

  static inline engine::Ref<SaleChinaPanel> panel;
  std::shared_ptr<engine::Sprite> spBtn_null;

 private:
  engine::Routine CloseLater();
  bool closing_ = false;
};
