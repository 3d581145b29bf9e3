/*
 * Sells one kind of booster, with OfferOf as the single source for its price, icon and
 * description. InitUI fixes the kind and the price for as long as the panel is open, and
 * OnBuyButton charges exactly that price. A successful purchase sets isBuySkill and leaves the
 * closing to a delayed routine.
 */
#include "shop/BuySkillPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "level_panels/PanelTexts.h"
#include "shop/ShopCommon.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

// Each row reads global price, China price, item id, description number. The dropper's {150, 120,
// 4, 2} costs 150, or 120 in China, and shows "boosters_icon_4" with "SKILLBUYREMARK2".
BuySkillPanel::Offer BuySkillPanel::OfferOf(Put_SkillType kind) {
  switch (kind) {
    case Put_SkillType::skill_spoon:
      return {60, 30, 1, 1};
    case Put_SkillType::skill_dropper:
      return {150, 120, 4, 2};
    case Put_SkillType::skill_brush:
      return {90, 80, 3, 3};
    case Put_SkillType::skill_xipai:
      return {30, 20, 2, 4};
    case Put_SkillType::skill_cream:
      return {130, 90, 5, 5};
    case Put_SkillType::play1:
      return {50, 50000, 9, 9};
    case Put_SkillType::play2:
      return {50, 50000, 10, 10};
    case Put_SkillType::play3:
      return {120, 90000, 11, 11};
    default:
      return {};
  }
}

int BuySkillPanel::PriceOf(Put_SkillType kind, bool china) {
  const Offer offer = OfferOf(kind);
  return china ? offer.priceChina : offer.priceGlobal;
}

// The pre-level kinds are the ones with item ids 9 to 11. In China play1 (item 9) therefore costs
// 50000 gems, while the spoon (item 1) still costs 30 gold.
bool BuySkillPanel::PaidInGems(Put_SkillType k, bool china) {
  return china && OfferOf(k).itemId >= 9;
}

void BuySkillPanel::InitUI() {
  panel = this;
  // Copied once, so the purchase keeps to this kind even if the shared setting changes while the
  // panel is open.
  kind = DataManager::Instance().OpenBuySkillSwitchIconType;
  const Offer offer = OfferOf(kind);
  panel_texts::Set(detail.SKILLBUYTITLE_Text.get(), "SKILLBUYTITLE", "BuySkillPanel");
  panel_texts::Set(detail.SKILLBUYREMARK_Text.get(),
                   "SKILLBUYREMARK" + std::to_string(offer.remarkNumber), "BuySkillPanel");
  if (engine::Image* icon = detail.Skillicon_Image.get()) {
    if (auto sprite = engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" +
                                                       std::to_string(offer.itemId)))
      icon->SetSprite(std::move(sprite));
  }
  iGold = PriceOf(kind, InitGame::isChina);
  shop::SetNumber(detail.GoldText_Text.get(), iGold);
  // Hidden at first in both editions; only ShowGold brings it back, and that is not started in
  // China.
  shop::SetActive(detail.GoldObj_Image.get(), false);
  if (!InitGame::isChina) StartRoutine(ShowGold(kGoldShowDelay));
}

engine::Routine BuySkillPanel::ShowGold(float delay) {
  co_await engine::Wait(delay);
  // Asked after the wait, so what counts is whether a level is running when the display would
  // appear.
  if (!shop::InLevel()) co_return;
  shop::SetActive(detail.GoldObj_Image.get(), true);
  RefreshGold();
}

void BuySkillPanel::RefreshGold() {
  shop::SetNumber(detail.GoldText1_Text.get(), UserManager::Instance().getGold());
}

void BuySkillPanel::OnResume() {
  RefreshGold();
}

void BuySkillPanel::OnBuyButton() {
  // Stays set after a purchase, so taps during the 2.5 s before closing cannot charge again.
  if (isBuySkill) return;
  const bool china = InitGame::isChina;
  const Offer offer = OfferOf(kind);
  UserManager& wallet = UserManager::Instance();
  const bool gems = PaidInGems(kind, china);
  const int balance = gems ? wallet.GetcnGb() : wallet.getGold();
  // A balance equal to the price is enough. On a shortage isBuySkill stays false, so Buy works
  // again once the player returns with more gold.
  if (balance < iGold) {
    shop::OpenGoldShop();
    return;
  }
  // The wallet takes the gems in place of gold for the pre-level kinds of the China edition.
  wallet.buySkill(iGold, kBoostersPerPurchase, kind);
  const bool inLevel = shop::InLevel();
  if (inLevel && !china) RefreshGold();
  isBuySkill = true;
  // The two lists run in parallel: the first holds item ids, the second their counts.
  if (BaseUIAnimation* anim = BaseUIAnimation::action.get())
    anim->ShowProp({offer.itemId}, {kBoostersPerPurchase}, gameObject());
  if (inLevel) {
    if (GamePanelUI* hud = GamePanelUI::action.get()) hud->ResetSkillIcon(kind);
  }
  // A dropper bought at level 12 is reported as "Buyprops:Type_4:Level_12".
  DataManager::Instance().GAEvent("Buyprops:Type_" + std::to_string(offer.itemId) + ":Level_" +
                                  std::to_string(DataManager::iSelectNowLv));
  StartRoutine(CloseLater());
}

engine::Routine BuySkillPanel::CloseLater() {
  co_await engine::Wait(kCloseDelay);
  shop::CloseIfTop(this);
}

void BuySkillPanel::OnS_Close() {
  shop::CloseIfTop(this);
}
