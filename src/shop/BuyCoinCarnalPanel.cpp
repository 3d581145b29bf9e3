/*
 * Maps the stored star count to a row of kTiers and draws that row, or sends its product to
 * PayManager. ShowTier alone sets shownTier, and OnPayButton compares it with a tier worked out
 * from freshly read stars.
 */
#include "shop/BuyCoinCarnalPanel.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "level_panels/PanelTexts.h"
#include "shop/PayManager.h"
#include "shop/ShopCommon.h"

namespace {

constexpr const char* kStarsKey = "DB_huoDongStar_";

struct TierRow {
  int threshold;
  const char* discount;
  const char* price;
  const char* productId;
};
// Thresholds must rise from row to row, because TierOf stops at the first one not reached. The row
// position is also the tier index, which picks the badge sprite.
constexpr std::array<TierRow, 6> kTiers{{
    {0, "", "$20.00", "FruvelleGoogleCoinsDay00"},
    {10, "20%off", "$16.00", "FruvelleGoogleCoinsDay01"},
    {20, "30%off", "$14.00", "FruvelleGoogleCoinsDay02"},
    {45, "50%off", "$10.00", "FruvelleGoogleCoinsDay03"},
    {60, "60%off", "$8.00", "FruvelleGoogleCoinsDay04"},
    {70, "75%off", "$5.00", "FruvelleGoogleCoinsDay05"},
}};

}  // namespace

BuyCoinCarnalPanel::Tier BuyCoinCarnalPanel::TierOf(int stars) {
  if (stars < 0) return {};
  int index = 0;
  // 50 stars pass 10, 20 and 45 and stop at 60, giving index 3, "50%off" and "$10.00". Row 0 needs
  // no test, as negative counts have already returned.
  for (int i = 1; i < int(kTiers.size()) && stars >= kTiers[size_t(i)].threshold; ++i) index = i;
  const TierRow& row = kTiers[size_t(index)];
  return {index, row.discount, row.price, row.productId};
}

int BuyCoinCarnalPanel::StoredStars() {
  return DataManager::Instance().GetDBKey(kStarsKey, 0);
}

void BuyCoinCarnalPanel::InitUI() {
  panel = this;
  panel_texts::Set(detail.SaleTitle_Text.get(), "CoinCarnal_Title", "BuyCoinCarnalPanel");
  panel_texts::Set(detail.SaleText_Text.get(), "CoinCarnal_Remark", "BuyCoinCarnalPanel");
  panel_texts::Set(detail.SaleText1_Text.get(), "CoinCarnal_Stars", "BuyCoinCarnalPanel");
  ShowTier(StoredStars());
}

void BuyCoinCarnalPanel::ShowTier(int stars) {
  shop::SetNumber(detail.Allcount_Text.get(), stars);
  const Tier tier = TierOf(stars);
  // Recorded before the early return, so a negative count leaves -1 here and a later valid tier
  // counts as a change.
  shownTier = tier.index;
  if (tier.index < 0) return;  // the template's badge, label and price stay
  if (engine::Image* badge = detail.RebateImage_Image.get()) {
    // Sprite names count from 1: tier 3 loads rebate_4. If the sprite is not found, the badge
    // keeps its picture.
    if (auto sprite =
            engine::Resources::TryLoadSprite("UI/Shop2/rebate_" + std::to_string(tier.index + 1)))
      badge->SetSprite(std::move(sprite));
  }
  shop::SetActive(detail.zkOBJ_Image.get(), tier.index > 0);
  if (engine::Text* label = detail.ZKText_Text.get()) label->SetText(tier.discount);
  if (engine::Text* price = detail.payText_Text.get()) price->SetText(tier.price);
}

void BuyCoinCarnalPanel::OnPayButton() {
  const int stars = StoredStars();
  const Tier tier = TierOf(stars);
  if (tier.index < 0) return;
  // If the panel opened at 44 stars (tier 2, "$14.00") and the count is now 45, this press only
  // redraws at "$10.00"; ShowTier updates shownTier, so the next press gets through.
  if (tier.index != shownTier) {
    engine::Log::Info("BuyCoinCarnalPanel: the tier changed from " + std::to_string(shownTier) +
                      " to " + std::to_string(tier.index) + "; the new price is shown first");
    ShowTier(stars);
    return;
  }
  if (PayManager* pay = PayManager::pay.get()) pay->Pay(tier.productId);
}
