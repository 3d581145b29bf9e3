/*
 * Fills a tile from one row of the booster table, decides which of the row's two prices applies,
 * and on a tap copies the offer into DataManager and opens the confirmation. The amount shown and
 * the amount handed over are the same field, `price`, settled in SetType, so a later change of the
 * stored offers has no effect until the tile is filled again.
 */
#include "shop/BuyGoldOfferTile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "map/MapController.h"

namespace {
template <typename T>
engine::Ref<T> Child(engine::Transform* t, const char* path) {
  engine::Transform* c = t->Find(path);
  return engine::Ref<T>(c ? c->gameObject()->GetComponent<T>() : nullptr);
}
}  // namespace

void BuyGoldOfferTile::Awake() {
  Bind();
}

// Also called before the first fill: a tile made under a hidden page wakes only when shown.
void BuyGoldOfferTile::Bind() {
  // Keeps a second call from adding another click listener, which would make one press run
  // ClickBuy twice.
  if (bound_) return;
  bound_ = true;
  iconObj = Child<engine::Image>(transform(), "iconObj");
  TCount = Child<engine::Text>(transform(), "TCount");
  Tprice = Child<engine::Text>(transform(), "Buy_Btn/Tprice");
  Tprice1 = Child<engine::Text>(transform(), "Tprice1");
  if (engine::Transform* b = transform()->Find("Buy_Btn"))
    if (auto* button = b->gameObject()->GetComponent<engine::Button>())
      button->onClick.AddListener([self = engine::Ref<BuyGoldOfferTile>(this)] {
        if (self) self->ClickBuy();
      });
}

void BuyGoldOfferTile::SetType(const std::string& key) {
  Bind();
  DataManager& dm = DataManager::Instance();
  const ConfigTable::Row& row = dm.dDataBuyDaojuGoogle[key];
  // The row key doubles as the offer's id, so it has to be a number.
  id = ConfigTable::ToInt(key);
  count = ConfigTable::ToInt(row["iCount"]);
  iconId = ConfigTable::ToInt(row["iconid"]);
  const int full = ConfigTable::ToInt(row["price"]);
  const int discounted = ConfigTable::ToInt(row["gold"]);
  name = row["bname"];
  intro = row["intro"];
  // Slot 0 of the saved list must be written before tiles are filled. If it holds 4, the tile with
  // key "4" charges the "gold" column and shows the "price" column in Tprice1; other tiles charge
  // "price" and hide Tprice1.
  const bool first = dm.GetDBKey("DB_BuyInitlist0", 0) == id;
  price = first ? discounted : full;
  if (iconObj)
    if (auto sprite = engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" +
                                                       std::to_string(iconId)))
      iconObj->SetSprite(sprite);
  if (TCount) TCount->SetText("x" + std::to_string(count));
  if (Tprice) Tprice->SetText(std::to_string(price));
  if (Tprice1) {
    Tprice1->SetText(first ? std::to_string(full) : "");
    Tprice1->gameObject()->SetActive(first);
  }
}

void BuyGoldOfferTile::ClickBuy() {
  DataManager& dm = DataManager::Instance();
  dm.BuySkillId = id;
  dm.BuySkillIndex = iconId;
  dm.BuySkillCount = count;
  dm.BuySkillMoney = price;
  // False stands for a gold price, the same sense BuyChinaDaoju gives this flag.
  dm.bBuySkillType = false;
  dm.BuySkillName = name;
  dm.BuySkillIntro = intro;
  MapController::OpenPanelIfBuilt(UIPanelType::ReadBuy);
}
