#pragma once
// The gold shop (stack panel BuyGold 12). Three tabs: the booster offers of the day (0), the
// gift packs (1) and the gold packs (2, where it opens). The gold grid holds the free-gold tile
// (a rewarded video with its cool-down countdown), one tile per gold pack row of "BuyGold"
// (BuyGoldeUI_Lgold) and, until it was bought, the ad-free tile. The gift packs are bought
// through the in-app purchase service ("sugargift", "bravogift", "familygift"); their receipts
// go through the purchase gate. Today's six booster offers are drawn once a day (by day of the
// month) into "DB_BuyInitlist0".."5" and shown on plain offer tiles. Closing inside a level
// refreshes the HUD's booster badges.

#include <cstdint>
#include <string>
#include <vector>

#include "BuyGoldPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BuyGoldPanel : public BuyGoldPanelBase {
 public:
  const char* typeName() const override { return "BuyGoldPanel"; }

  void InitUI() override;
  void ClickBtnSelect(int index);
  void InitBuyUI();
  void LoadMoneyList();
  void InitLanguageFont();
  engine::Routine TimeCount();
  void ONN_FreeiMoneyBtn();
  void ONN_ADFreeiMoneyBtn();
  // The completed rewarded video: "buyGold" once, when this shop started it.
  void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
  bool bFirstBuy(const std::string& key);

  void OnS_TButton() override { ClickBtnSelect(0); }
  void OnS_TButton1() override { ClickBtnSelect(1); }
  void OnS_TButton2() override { ClickBtnSelect(2); }
  void OnS_lbButton() override { BuyGift("sugargift"); }
  void OnS_lbButton2() override { BuyGift("bravogift"); }
  void OnS_lbButton3() override { BuyGift("familygift"); }
  void OnN_FreeiMoneyBtn() override { ONN_FreeiMoneyBtn(); }
  void OnN_ADFreeiMoneyBtn() override { ONN_ADFreeiMoneyBtn(); }
  void OnExit() override;
  void OnEnable() override;
  void OnDisable() override;

  // The product of a gift pack's name in the in-app purchase service ("" for other names).
  static std::string GiftProduct(const std::string& name);
  // Today's offers: the stored ids, drawn anew when "DB_BuyInit" is not today's day of the
  // month (six distinct ids from 1 to 8).
  static std::vector<int> TodaysOffers();

  // 1 while a rewarded video started from this shop has not completed.
  int indexads = 0;
  static inline engine::Ref<BuyGoldPanel> panel;

 private:
  void BuyGift(const char* name);
  void ShowWaiting(bool waiting);
  uint64_t adListener_ = 0, adFailListener_ = 0, buyListener_ = 0, buyFailListener_ = 0;
  engine::RoutineId countdown_;
};
