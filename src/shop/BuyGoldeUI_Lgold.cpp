/*
 * Turns one gold pack row into a filled shop tile, and a tap on it into a purchase request. Bind
 * finds the child nodes and adds the tap listener once, whether Awake or InitGoldUI runs first.
 * InitGoldUI leaves the product id in a hidden label, which is the link to the purchase: Pay
 * starts CallPay, and that waits, reads the id back and hands it to PayManager.
 */
#include "shop/BuyGoldeUI_Lgold.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/DeveloperMode.h"
#include "foundation/InitGame.h"
#include "shop/PayManager.h"

namespace {

// Gives an empty Ref when the node or the component is missing. The code below tests each Ref
// before use, so a template without one of the labels still fills.
template <typename T>
engine::Ref<T> Child(engine::Transform* t, const char* path) {
  engine::Transform* c = t->Find(path);
  return engine::Ref<T>(c ? c->gameObject()->GetComponent<T>() : nullptr);
}

engine::Ref<engine::GameObject> ChildObject(engine::Transform* t, const char* path) {
  engine::Transform* c = t->Find(path);
  return engine::Ref<engine::GameObject>(c ? c->gameObject() : nullptr);
}

}  // namespace

// Splits a pack's total into the parts shown apart: 1320 becomes 1200 gold, 120 bonus and "1H".
// The texts are fixed here, so a new total in the table needs its own case.
BuyGoldeUI_Lgold::Texts BuyGoldeUI_Lgold::TextsFor(int remark) {
  switch (remark) {
    case 100:
      return {"100", "0", "0H"};
    case 330:
      return {"300", "30", "0H"};
    case 660:
      return {"600", "60", "0.5H"};
    case 1320:
      return {"1200", "120", "1H"};
    case 4400:
      return {"4000", "400", "2H"};
    case 8800:
      return {"8000", "800", "5H"};
    default:
      return {"0", "0", nullptr};
  }
}

void BuyGoldeUI_Lgold::Awake() {
  Bind();
}

// Also called before the first fill: a tile made under a hidden page wakes only when shown.
void BuyGoldeUI_Lgold::Bind() {
  // A second pass would add a second click listener, and one tap would then start two purchases.
  if (bound_) return;
  bound_ = true;
  engine::Transform* t = transform();
  Pay_Btn = ChildObject(t, "Pay_Btn");
  IconObj = ChildObject(t, "IconObj");
  SaleObj = ChildObject(t, "SaleObj");
  MMoney = Child<engine::Text>(t, "Pay_Btn/MMoney");
  Sremark = Child<engine::Text>(t, "Sremark");
  PayKeyTextObj = Child<engine::Text>(t, "PayKeyTextObj");
  GBnumberText = Child<engine::Text>(t, "GBnumberText");
  LivenumberText = Child<engine::Text>(t, "LivenumberText");
  if (Pay_Btn)
    if (auto* b = Pay_Btn->GetComponent<engine::Button>())
      b->onClick.AddListener([self = engine::Ref<BuyGoldeUI_Lgold>(this)] {
        if (self) self->Pay();
      });
}

void BuyGoldeUI_Lgold::InitGoldUI(int index) {
  Bind();
  gameObject()->SetActive(true);
  DataManager& dm = DataManager::Instance();
  const ConfigTable::Row& row = dm.dDataBuyGold[std::to_string(index)];
  const int remark = ConfigTable::ToInt(row[InitGame::isChina ? "remarkcn" : "remark"]);
  const int icon = ConfigTable::ToInt(row["iconType"]);
  const std::string& product = row["PayKey"];
  const std::string& tip = row["tip"];
  // The results of these three calls are dropped; they run so that a cell that is not a whole
  // number throws before any label has changed.
  ConfigTable::ToInt(tip);
  ConfigTable::ToInt(row["iNum"]);
  ConfigTable::ToInt(row["unlimitedlives"]);
  if (icon < 0 || icon >= kIcons)
    throw std::out_of_range("BuyGold row " + std::to_string(index) + ": icon " +
                            std::to_string(icon) + " is none of the tile icons");

  std::string price = row["EnglishiMoney"];
  // The table price stays when the store has reported nothing yet or has no entry for this SKU;
  // only the second case is logged.
  if (dm.CommodityPricesKnown) {
    const std::string& sku = dm.dDataPayGold[product]["GooglePay"];
    auto it = dm.CommodityPricesDic.find(sku);
    if (it != dm.CommodityPricesDic.end())
      price = it->second;
    else
      engine::Log::Warning("gold shop: the store reported no price for " + sku);
  }
  if (SaleObj) SaleObj->SetActive(tip == "1");
  // This label is storage, not display: CallPay takes the product id from its text, so it has to
  // be filled even though it is hidden.
  if (PayKeyTextObj) {
    PayKeyTextObj->SetText(product);
    PayKeyTextObj->gameObject()->SetActive(false);
  }
  const Texts texts = TextsFor(remark);
  if (Sremark) Sremark->SetText(texts.gold);
  if (GBnumberText) GBnumberText->SetText(texts.bonus);
  if (LivenumberText && texts.hours) LivenumberText->SetText(texts.hours);
  if (MMoney) MMoney->SetText(price);
  if (IconObj)
    if (auto* image = IconObj->GetComponent<engine::Image>())
      if (auto sprite = engine::Resources::TryLoadSprite("Img/Shop/gold_" + std::to_string(icon)))
        image->SetSprite(sprite);
}

void BuyGoldeUI_Lgold::Pay() {
  StartRoutine(CallPay(DataManager::btnAnimationTime));
}

engine::Routine BuyGoldeUI_Lgold::CallPay(double wait) {
  co_await engine::Wait(wait);
  // Read after the wait, so the id bought is the one the tile holds at that moment, not at the
  // tap.
  const std::string product = PayKeyTextObj ? PayKeyTextObj->text() : std::string();
  engine::Log::Info("gold shop: buy " + product);
  PayManager* pay = PayManager::pay.get();
  if (!pay) co_return;
  // Both switches must be on for the pack to be granted directly; otherwise the request goes
  // through Pay.
  if (testSwitch && DeveloperMode::On()) {
    pay->ResultPay(product);
    co_return;
  }
  pay->Pay(product);
}
