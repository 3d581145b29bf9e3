/*
 * Sells the super sale and plays the card pick that decides its booster. StartCardPick runs
 * IEBuyStart, which shows and bounces the three cards and then starts two routines side by side:
 * Highlight moves a frame from card to card, and Stop tells it where to end. They meet through the
 * shared members `current`, `bStop` and `iStop`. Reward gives the booster once, and Stop closes
 * the panel afterwards.
 */
#include "shop/SuperSalePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "level_panels/PanelTexts.h"
#include "map/MapController.h"
#include "shop/PayManager.h"
#include "shop/ShopCommon.h"
#include "ui/UI.h"

namespace {

constexpr float kCardsShowWait = 2.5f;
constexpr float kDropY = -390.f;
constexpr float kRestY = 60.f;

}  // namespace

// Pairs each card with its booster and the item id used to show it: card 2 is the dropper with id
// 4. Any other number gives an empty card, which Reward recognises by item id 0.
SuperSalePanel::Card SuperSalePanel::CardOf(int card) {
  switch (card) {
    case 1:
      return {Put_SkillType::skill_brush, 3};
    case 2:
      return {Put_SkillType::skill_dropper, 4};
    case 3:
      return {Put_SkillType::skill_cream, 5};
    default:
      return {};
  }
}

void SuperSalePanel::InitUI() {
  panel = this;
  panel_texts::Set(detail.Title_Text.get(), "SuperSale_Title", "SuperSalePanel");
  panel_texts::Set(detail.Remark_Text.get(), "SuperSale_Remark", "SuperSalePanel");
}

void SuperSalePanel::OnPayButton() {
  StartRoutine(PayLater());
}

engine::Routine SuperSalePanel::PayLater() {
  // Lets the button animation play out first. The purchase manager is looked up after the wait, so
  // it is the one present at that moment.
  co_await engine::Wait(DataManager::btnAnimationTime);
  if (PayManager* pay = PayManager::pay.get()) pay->Pay(kProductId);
}

void SuperSalePanel::OnS_CloseButton_ft() {
  shop::CloseIfTop(this);
}

engine::Transform* SuperSalePanel::CardTransform(int card) const {
  switch (card) {
    case 1:
      return detail.Img1_Image ? detail.Img1_Image->transform() : nullptr;
    case 2:
      return detail.Img2_Image ? detail.Img2_Image->transform() : nullptr;
    case 3:
      return detail.Img3_Image ? detail.Img3_Image->transform() : nullptr;
    default:
      return nullptr;
  }
}

void SuperSalePanel::StartCardPick(int drawn) {
  // One pick per panel object: a second call would run two highlights over the same members.
  if (picking_) return;
  picking_ = true;
  StartRoutine(IEBuyStart(drawn));
}

engine::Routine SuperSalePanel::IEBuyStart(int drawn) {
  for (int k = 1; k <= 3; ++k) {
    if (engine::Transform* card = CardTransform(k)) card->gameObject()->SetActive(true);
    if (engine::Transform* cover = transform()->Find("bg/Image" + std::to_string(k)))
      cover->gameObject()->SetActive(false);
  }
  co_await engine::Wait(kCardsShowWait);
  for (int k = 1; k <= 3; ++k) {
    engine::Transform* card = CardTransform(k);
    if (!card) continue;
    // Three steps of 0.1 s, started together but delayed by 0, 0.1 and 0.2 s, so they play one
    // after another and fill the 0.3 s wait below.
    engine::tween::DoScale(card, 1.2f, 0.1f);
    engine::tween::DoScale(card, 0.9f, 0.1f)->SetDelay(0.1f);
    engine::tween::DoScale(card, 1.0f, 0.1f)->SetDelay(0.2f);
  }
  co_await engine::Wait(0.3);
  // Each card drops and comes back; the next one starts when the one before reaches the bottom.
  for (int k = 1; k <= 3; ++k) {
    engine::Transform* card = CardTransform(k);
    if (!card) continue;
    engine::tween::DoLocalMoveY(card, kDropY, 0.1f)->SetEase(engine::Ease::OutSine);
    co_await engine::Wait(0.1);
    engine::tween::DoLocalMoveY(card, kRestY, 0.6f)->SetEase(engine::Ease::OutSine);
  }
  // The last card needs 0.6 s to come back up, so the draw starts only when it rests. With all
  // cards present, that is 2.5 + 0.3 + 0.3 + 0.6 = 3.7 s after the start.
  co_await engine::Wait(0.6);
  // The draw: a hidden frame on each card, the highlight on card 1, the stop routine.
  for (int k = 1; k <= 3; ++k) {
    if (engine::Transform* card = CardTransform(k))
      if (engine::Transform* frame = card->Find("Back")) frame->gameObject()->SetActive(false);
  }
  // A number outside 1 to 3 means that no card was fixed beforehand, and one is drawn here.
  if (drawn < 1 || drawn > 3) drawn = engine::Random::Range(1, 4);
  current = 1;
  StartRoutine(Stop(drawn));
  StartRoutine(Highlight());
}

// Shows the frame of one card and hides the others, so at most one is lit.
void SuperSalePanel::ShowFrame(int card) {
  for (int k = 1; k <= 3; ++k) {
    if (engine::Transform* t = CardTransform(k))
      if (engine::Transform* frame = t->Find("Back")) frame->gameObject()->SetActive(k == card);
  }
}

engine::Routine SuperSalePanel::Highlight() {
  while (true) {
    co_await engine::Wait(0.1);
    ShowFrame(current);
    ++passes;
    // The frame ends only on the drawn card. With bStop set while card 1 is current and card 3
    // drawn, it still passes 1 and 2 before it stops.
    if (bStop && iStop == current) {
      if (SoundController* sound = SoundController::Sound.get()) sound->playNow("reward");
      co_await engine::Wait(0.5);
      Reward(current);
      co_return;
    }
    // Steps 1, 2, 3 and back to 1, one card each 0.1 s.
    current = current % 3 + 1;
  }
}

engine::Routine SuperSalePanel::Stop(int drawn) {
  co_await engine::Wait(3.0);
  // There is no wait between the two assignments, so Highlight never sees the stop without its
  // card.
  bStop = true;
  iStop = drawn;
  // Highlight needs at most about 0.3 s to reach the card and another 0.5 s before Reward, so the
  // booster is given before the panel closes.
  co_await engine::Wait(2.0);
  UI::Instance().ClosePanel(true, false);
}

void SuperSalePanel::Reward(int k) {
  for (int c = 1; c <= 3; ++c)
    if (engine::Transform* card = CardTransform(c)) card->gameObject()->SetActive(false);
  if (engine::Transform* mask = transform()->Find("bg/mask")) mask->gameObject()->SetActive(false);
  const Card card = CardOf(k);
  // An unknown card or a second call ends here, after the cards and the mask are hidden but before
  // anything is given.
  if (card.itemId == 0 || granted) return;
  granted = true;
  if (MapController* map = MapController::controller) {
    map->ShowSkillIconForSuperSaleUI(card.itemId);
  } else {
    DataManager& dm = DataManager::Instance();
    // The FreeDrops panel takes its item from DataManager, so both values are set before it opens.
    dm.FreeDropsID = card.itemId;
    dm.FreeDropsCount = 1;
    UI::Instance().OpenPanel(UIPanelType::FreeDrops);
  }
  UserManager::Instance().SendRewardSkill(0, kBoostersPerCard, card.booster);
}
