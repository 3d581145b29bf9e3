#pragma once
// The coin-carnival pack (stack panel BuyCoinCarnal): a gold pack whose price tier drops as the
// player's event stars ("DB_huoDongStar_") grow, from "$20.00" (tier 0) to "$5.00" (tier 5),
// one store product a tier. Opening shows the stars and the tier's badge, discount label and
// price; Pay asks the purchase manager for the product of the tier. A negative star count shows
// the count only and leaves Pay inert.
//
// The tier is worked out again at the Pay press. When the stars changed the tier since the
// panel showed its price, the press buys nothing: the panel shows the new tier, and the next
// press buys at the price on screen. So the player is never charged another price than the one
// shown.

#include <string>

#include "BuyCoinCarnalPanelBase.h"
#include "engine/core/Ref.h"

class BuyCoinCarnalPanel : public BuyCoinCarnalPanelBase {
 public:
  const char* typeName() const override { return "BuyCoinCarnalPanel"; }

  struct Tier {
    int index = -1;             // 0 to 5; -1 for a negative star count
    const char* discount = "";  // the label, "" for tier 0 (no label)
    const char* price = "";
    const char* productId = "";
  };
  // The tier of a star count: the highest whose threshold (0, 10, 20, 45, 60, 70) it reaches.
  static Tier TierOf(int stars);
  static int StoredStars();

  void InitUI() override;
  void OnPayButton() override;

  // The tier on screen (-1 before opening or for a negative count).
  int shownTier = -1;
  static inline engine::Ref<BuyCoinCarnalPanel> panel;

 private:
  void ShowTier(int stars);
};
