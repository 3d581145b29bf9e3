/*
 * Shows one booster offer, takes its price and hands the boosters over. The offer travels through
 * DataManager: SetUI fills the labels and icons from it, and Buy reads the price, count and index
 * from it again when the button is pressed. Buy checks everything that can stop the purchase
 * before it spends, then marks the opening as used, grants, refreshes the map HUD and closes. The
 * open pop-up is reachable through `action`, which OnRelease gives up.
 */
#include "shop/ReadBuy.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "level_panels/PanelTexts.h"
#include "map/LevelSceneUI.h"
#include "shop/PayManager.h"
#include "shop/ShopCommon.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

namespace {

constexpr const char* kGoldIcon = "Img/ShowIcon/boosters_icon_6";
constexpr const char* kGemIcon = "UI/China/icon_gem";
constexpr int kOfferSlots = 6;

// Subtracts from the local x only: a node at 40 moved by 30 ends at 10. A missing node is ignored.
void ShiftLeft(engine::Component* c, float by) {
  if (!c) return;
  engine::Vector3 p = c->transform()->localPosition();
  p.x -= by;
  c->transform()->SetLocalPosition(p);
}

}  // namespace

engine::Text* ReadBuy::TextAt(const char* path) const {
  engine::Transform* t = transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ReadBuy::ImageAt(const char* path) const {
  engine::Transform* t = transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void ReadBuy::SetUI(const PopupParams& uiParams) {
  BaseUI::SetUI(uiParams);
  action = this;
  // SetUI can run more than once on the same object, so the marks of the last opening are reset
  // here; without this a second opening could not buy.
  benter = true;
  bought = false;
  DataManager& dm = DataManager::Instance();
  iSkillIndex = dm.BuySkillIndex;
  iSkillId = dm.BuySkillId;
  panel_texts::Set(TextAt("Panel/bg/SkillName"), dm.BuySkillName, "ReadBuy");
  panel_texts::Set(TextAt("Panel/bg/SkillRemark"), dm.BuySkillIntro, "ReadBuy");
  if (engine::Image* icon = ImageAt("Panel/bg/SkillIcon")) {
    // The icon is named by the booster index, so index 3 loads "Img/ShowIcon/boosters_icon_3".
    // When no sprite is found, the image keeps the one it has.
    if (auto sprite = engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" +
                                                       std::to_string(dm.BuySkillIndex)))
      icon->SetSprite(std::move(sprite));
  }
  if (engine::Text* count = TextAt("Panel/bg/SkillCount"))
    count->SetText("x" + std::to_string(dm.BuySkillCount));
  engine::Text* money = TextAt("Panel/bg/BuyBtn/SkillMoney");
  engine::Image* buyIcon = ImageAt("Panel/bg/BuyBtn/BuyIcon");
  shop::SetNumber(money, dm.BuySkillMoney);
  // A price of 9999 stays in place; 10000 is the first to move. The label and its currency icon
  // move by the same distance, so the gap between them holds.
  if (dm.BuySkillMoney > kWidePrice) {
    ShiftLeft(money, kWidePriceShift);
    ShiftLeft(buyIcon, kWidePriceShift);
  }
  // A gold offer in the China edition keeps the icon the template came with; every other case sets
  // the gem or gold icon explicitly.
  if (buyIcon && (dm.bBuySkillType || !InitGame::isChina)) {
    if (auto sprite = engine::Resources::TryLoadSprite(dm.bBuySkillType ? kGemIcon : kGoldIcon))
      buyIcon->SetSprite(std::move(sprite));
  }
  // The listeners are added once per object. Adding them on each SetUI would make one tap call Buy
  // several times.
  if (wired_) return;
  wired_ = true;
  // The listeners hold a Ref, not a bare pointer, and test it, so a click that arrives after the
  // pop-up is gone does nothing.
  const engine::Ref<ReadBuy> self(this);
  if (engine::Transform* t = transform()->Find("Panel/bg/BuyBtn"))
    if (auto* b = t->gameObject()->GetComponent<engine::Button>())
      b->onClick.AddListener([self] {
        if (self) self->Buy();
      });
  if (engine::Transform* t = transform()->Find("Panel/bg/CloseBtn"))
    if (auto* b = t->gameObject()->GetComponent<engine::Button>())
      b->onClick.AddListener([self] {
        if (!self) return;
        if (SoundController* sound = SoundController::Sound.get()) sound->playNow("button");
        self->CloseUI(false);
      });
}

void ReadBuy::Buy() {
  benter = false;
  if (bought) return;  // one purchase per opening
  // Tested before any currency is taken, because without the manager the boosters could not be
  // granted.
  PayManager* pay = PayManager::pay.get();
  if (!pay) {
    engine::Log::Error("ReadBuy: no purchase manager to grant the boosters; nothing is spent");
    return;
  }
  DataManager& dm = DataManager::Instance();
  UserManager& wallet = UserManager::Instance();
  const int price = dm.BuySkillMoney;
  if (dm.bBuySkillType) {
    if (wallet.GetcnGb() < price) return;
    wallet.UsecnGb(price);
  } else {
    if (wallet.getGold() < price) {
      shop::Toast("Gold_Less");
      return;
    }
    wallet.delGold(price);
    if (!InitGame::isChina) {
      // The gold shop below leaves with the offer, which leaves today's list.
      UI& ui = UI::Instance();
      const std::vector<BasePanel*> panels = ui.Panels();
      // Only a gold shop on top of the panel stack is closed; any other top panel stays.
      if (!panels.empty() && panels.back() &&
          panels.back()->GetUIPanelType() == UIPanelType::BuyGold)
        ui.ClosePanel(true, false);
      // All six slots are searched without stopping at the first match, so an id listed twice is
      // cleared twice.
      for (int slot = 0; slot < kOfferSlots; ++slot) {
        const std::string key = "DB_BuyInitlist" + std::to_string(slot);
        if (dm.GetDBKey(key, 0) == iSkillId) dm.SaveDBKey(key, 0);
      }
    }
  }
  // Set once the price is paid and before the pop-up starts to leave, so further taps stop at the
  // test above.
  bought = true;
  pay->buyForID(dm.BuySkillIndex, dm.BuySkillCount);
  if (LevelSceneUI* hud = LevelSceneUI::action.get()) hud->RefreshUI();
  CloseUI(false);
}

void ReadBuy::OnRelease() {
  BaseUI::OnRelease();
  // Cleared only while it still points here: if another pop-up has taken over `action`, releasing
  // this one must not drop that reference.
  if (action.get() == this) action.reset();
}
