#pragma once
// The booster purchase (stack panel BuySkill): three of one booster for gold, opened when the
// player presses a booster of which none is left, on the in-level HUD (spoon, dropper, brush,
// shuffle, cream) or on the pre-level panel (play1 to play3). The opener stores the kind in
// DataManager OpenBuySkillSwitchIconType first.
//
// The panel shows the booster's icon ("Img/ShowIcon/boosters_icon_" + item id), its description
// ("SKILLBUYREMARK" + description number) and its price; inside a level it also shows the
// player's gold (GoldObj, 0.5 s after opening; refreshed when the panel is on top again, for
// example after the gold shop). Buy with enough gold spends the price, adds three boosters,
// shows them on the shared reward display, refreshes the HUD badge of the kind and closes the
// panel 2.5 s later; further Buy taps are ignored. Short of gold, the gold shop opens on top
// and nothing changes. S_Close closes the panel at once.
//
// In the China edition the pre-level boosters are paid in gems and the shortage opens the China
// shop.

#include "BuySkillPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameTypes.h"

class BuySkillPanel : public BuySkillPanelBase {
 public:
  const char* typeName() const override { return "BuySkillPanel"; }

  // What a kind costs and shows.
  struct Offer {
    int priceGlobal = 50;
    int priceChina = 50;
    int itemId = 1;        // the RewardItemType of its icon and reward display
    int remarkNumber = 1;  // "SKILLBUYREMARK" + this
  };
  // Kinds outside 1 to 8 read as the last row: 50 gold, item 1, description 1.
  static Offer OfferOf(Put_SkillType kind);
  static int PriceOf(Put_SkillType kind, bool china);
  // The balance a kind is paid from is the China gems (China edition, item id 9 or more).
  static bool PaidInGems(Put_SkillType kind, bool china);

  void InitUI() override;
  void OnBuyButton() override;
  // In place of the generated (empty) handler: closes the panel at once.
  void OnS_Close() override;
  // Back on top: the gold display shows the player's gold again.
  void OnResume() override;

  static constexpr int kBoostersPerPurchase = 3;
  static constexpr float kCloseDelay = 2.5f;
  static constexpr float kGoldShowDelay = 0.5f;

  int iGold = 50;
  bool isBuySkill = false;
  Put_SkillType kind = Put_SkillType::NONE;

  static inline engine::Ref<BuySkillPanel> panel;

 private:
  engine::Routine ShowGold(float delay);
  engine::Routine CloseLater();
  void RefreshGold();
};
