/*
 * Turns one row of the China booster table into a tile's fields and widgets, and on a tap copies
 * those fields into DataManager before opening the confirmation panel. SetType has to run before a
 * tap means anything: ClickBuyDaoju forwards the fields as they stand, and until then count and
 * price are 0. Each widget is tested before use, so a template that lacks a child loses only that
 * part of the display.
 */
#include "shop/BuyChinaDaoju.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "ui/UIManager.h"

namespace {
template <typename T>
T* Child(engine::Transform* t, const char* name) {
  // Null covers both cases: no child of that name, or a child without a T component.
  engine::Transform* c = t->Find(name);
  return c ? c->gameObject()->GetComponent<T>() : nullptr;
}
void Show(engine::Text* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}
}  // namespace

void BuyChinaDaoju::Awake() {
  Bind();
}

void BuyChinaDaoju::Bind() {
  // Awake and SetType both come here, in either order; without the guard the tap listener would be
  // added twice and one tap would run ClickBuyDaoju twice.
  if (bound_) return;
  bound_ = true;
  iconObj = Child<engine::Image>(transform(), "iconObj");
  TypeImg = Child<engine::Image>(transform(), "TypeImg");
  TCount = Child<engine::Text>(transform(), "TCount");
  Tprice = Child<engine::Text>(transform(), "Tprice");
  Tprice1 = Child<engine::Text>(transform(), "Tprice1");
  GbText = Child<engine::Text>(transform(), "GbText");
  if (auto* b = gameObject()->GetComponent<engine::Button>())
    b->onClick.AddListener([ref = engine::Ref<BuyChinaDaoju>(this)] {
      if (ref) ref->ClickBuyDaoju();
    });
}

void BuyChinaDaoju::SetType(const std::string& key) {
  Bind();  // a tile made under a hidden page has not woken yet
  const ConfigTable::Row& row = DataManager::Instance().dDataBuyDaojuChina[key];
  const std::string& type = row["btype"];
  iCount = ConfigTable::ToInt(row["iCount"]);
  IconID = ConfigTable::ToInt(row["iconid"]);
  price = ConfigTable::ToInt(row["price"]);
  price1 = ConfigTable::ToInt(row["price1"]);
  dname = row["bname"];
  dintro = row["intro"];
  if (iconObj)
    if (auto sprite = engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" +
                                                       std::to_string(IconID)))
      iconObj->SetSprite(sprite);
  if (TCount) TCount->SetText("x" + std::to_string(iCount));
  if (type == "0") {
    btype = false;
    if (TypeImg)
      if (auto gem = engine::Resources::TryLoadSprite("UI/China/icon_gem")) TypeImg->SetSprite(gem);
  } else {
    btype = true;
    // With price1 30 and price 20, Tprice1 shows "30", Tprice shows "20" and GbText is hidden.
    // With price1 0 the code falls through to the single price below.
    if (price1 > 0) {
      if (Tprice1) Tprice1->SetText(std::to_string(price1));
      if (Tprice) Tprice->SetText(std::to_string(price));
      Show(Tprice1, true);
      Show(Tprice, true);
      Show(GbText, false);
      return;
    }
  }
  if (GbText) GbText->SetText(std::to_string(price));
  Show(GbText, true);
  Show(Tprice1, false);
  Show(Tprice, false);
}

void BuyChinaDaoju::ClickBuyDaoju() {
  DataManager& dm = DataManager::Instance();
  dm.BuySkillCount = iCount;
  dm.BuySkillMoney = price;
  dm.BuySkillIndex = IconID;
  // The two flags have opposite senses: btype is true for gold, bBuySkillType is true for gems.
  dm.bBuySkillType = !btype;
  dm.BuySkillName = dname;
  dm.BuySkillIntro = dintro;
  UIManager::Instance().OpenUI(EnumUIType::ReadBuy);
}
