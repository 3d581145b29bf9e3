/*
 * Shows one booster offer and passes it to the confirmation window when tapped. Awake has to find
 * the nodes before SetType can draw on them, and SetType has to fill the fields before a tap can
 * use them. Discounted decides both which price labels appear and which price ClickBuyDaoju hands
 * over through DataManager; the purchase itself does not happen here.
 */
#include "shop/ByGoogleDaoJu.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "ui/UIManager.h"

namespace {

template <typename T>
T* Child(engine::Transform* t, const char* name) {
  engine::Transform* c = t->Find(name);
  return c ? c->gameObject()->GetComponent<T>() : nullptr;
}

void Show(engine::Text* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

void SetNumberText(engine::Text* t, int value) {
  if (t) t->SetText(std::to_string(value));
}

constexpr const char* kGoldIcon = "Img/ShowIcon/boosters_icon_6";

}  // namespace

void ByGoogleDaoJu::Awake() {
  iconObj = Child<engine::Image>(transform(), "iconObj");
  TypeImg = Child<engine::Image>(transform(), "TypeImg");
  TCount = Child<engine::Text>(transform(), "TCount");
  GbText = Child<engine::Text>(transform(), "GbText");
  Tprice1 = Child<engine::Text>(transform(), "Tprice1");
  Tprice = Child<engine::Text>(transform(), "Tprice");
  if (auto* b = gameObject()->GetComponent<engine::Button>())
    b->onClick.AddListener([ref = engine::Ref<ByGoogleDaoJu>(this)] {
      if (ref) ref->ClickBuyDaoju();
    });
}

// The test for 0 matters because 0 is both the default for a missing key and the Id of a tile not
// yet filled; without it such a tile would count as discounted.
bool ByGoogleDaoJu::Discounted() const {
  const int first = DataManager::Instance().GetDBKey("DB_BuyInitlist0", 0);
  return first != 0 && first == Id;
}

bool ByGoogleDaoJu::SetType(const std::string& offerId) {
  const ConfigTable::Row* row = DataManager::Instance().dDataBuyDaojuGoogle.Find(offerId);
  if (!row) {
    engine::Log::Error("ByGoogleDaoJu: no offer " + offerId + " in BuyDaoJuGoogle");
    return false;
  }
  try {
    // The numbers go into locals first, so a cell that does not parse throws while the tile's
    // fields still hold their old values.
    const int id = ConfigTable::ToInt(offerId);
    const std::string type = (*row)["btype"];
    const int count = ConfigTable::ToInt((*row)["iCount"]);
    const int icon = ConfigTable::ToInt((*row)["iconid"]);
    const int regular = ConfigTable::ToInt((*row)["price"]);
    const int discounted = ConfigTable::ToInt((*row)["gold"]);
    Id = id;
    iCount = count;
    IconID = icon;
    price = regular;
    gold = discounted;
    dname = (*row)["bname"];
    dintro = (*row)["intro"];
    // Only the exact text "0" marks a gem offer; every other value means gold.
    btype = type != "0";
  } catch (const std::exception& e) {
    engine::Log::Error("ByGoogleDaoJu: offer " + offerId + ": " + e.what());
    return false;
  }
  if (engine::Image* icon = iconObj.get())
    if (auto sprite = engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" +
                                                       std::to_string(IconID)))
      icon->SetSprite(std::move(sprite));
  if (engine::Text* t = TCount.get()) t->SetText("x" + std::to_string(iCount));
  if (!btype) return true;  // a gem offer keeps the template's price texts
  if (engine::Image* currency = TypeImg.get())
    if (auto sprite = engine::Resources::TryLoadSprite(kGoldIcon)) currency->SetSprite(sprite);
  // Relies on Id having been set above. With a regular price of 100 and a discounted one of 80,
  // the discounted offer shows both numbers, and any other offer shows 100 alone in GbText.
  if (Discounted()) {
    SetNumberText(Tprice1.get(), price);
    SetNumberText(Tprice.get(), gold);
    Show(Tprice1.get(), true);
    Show(Tprice.get(), true);
    Show(GbText.get(), false);
  } else {
    // Both branches set all three labels on or off, so a tile filled again does not keep a label
    // from its previous offer.
    SetNumberText(GbText.get(), price);
    Show(GbText.get(), true);
    Show(Tprice1.get(), false);
    Show(Tprice.get(), false);
  }
  return true;
}

void ByGoogleDaoJu::ClickBuyDaoju() {
  if (SoundController* sound = SoundController::Sound.get()) sound->playNow("button");
  DataManager& dm = DataManager::Instance();
  dm.BuySkillCount = iCount;
  // Must follow the same choice as the labels in SetType, or the player would confirm a price
  // other than the one shown.
  dm.BuySkillMoney = Discounted() ? gold : price;
  // Takes the icon id, not the offer id; the offer id goes into BuySkillId below.
  dm.BuySkillIndex = IconID;
  dm.BuySkillId = Id;
  // The meaning turns round here: btype is true for gold, this flag is true for gems.
  dm.bBuySkillType = !btype;
  dm.BuySkillName = dname;
  dm.BuySkillIntro = dintro;
  // Comes last, so the offer is complete in DataManager before the window opens.
  UIManager::Instance().OpenUI(EnumUIType::ReadBuy);
}
