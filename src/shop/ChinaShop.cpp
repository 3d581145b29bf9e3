/*
 * Builds the booster tiles, switches the tabs and forwards the purchases for any panel whose root
 * is passed in; no state is kept here between calls. Tiles get their content from BuyChinaDaoju by
 * row number, and the tab switch reads the saved first-purchase flag to pick one of two gem pages.
 * A gift pack is granted and paid for within Buy itself, while a gem pack is handed to PayManager
 * as a request.
 */
#include "shop/ChinaShop.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "map/LevelSceneUI.h"
#include "shop/BuyChinaDaoju.h"
#include "shop/PayManager.h"

namespace china_shop {

namespace {
constexpr const char* kTilePath = "Prefabs/UI/China/BuyChinaDaoju";
// Entries 0 to 2 line up with kTabs and the tab index. Entry 3 is the second gem page, which has
// no tab of its own, so the loop over the tabs never reaches it.
constexpr const char* kPages[] = {"Panel/bg/daoju", "Panel/bg/libao", "Panel/bg/zuanshi",
                                  "Panel/bg/zuanshi2"};
constexpr const char* kTabs[] = {"Panel/bg/S_GameObject/S_TButton",
                                 "Panel/bg/S_GameObject/S_TButton1",
                                 "Panel/bg/S_GameObject/S_TButton2"};

// A path the layout does not have is skipped, which lets panels with differing layouts share this
// code.
void Active(engine::Transform* root, const char* path, bool on) {
  if (engine::Transform* t = root->Find(path)) t->gameObject()->SetActive(on);
}
}  // namespace

void BuildTiles(engine::Transform* root, int rows) {
  engine::Transform* parent = root->Find("Panel/bg/daoju/DaojuSonF");
  auto tile = engine::Resources::TryLoadTemplate(kTilePath);
  if (!parent || !tile) {
    engine::Log::Error("China shop: no booster tile or tile parent");
    return;
  }
  // Rows count from 1 because the number itself is the table key: rows = 3 gives the tiles "1",
  // "2" and "3". Earlier tiles are not removed, so each further call on the same panel adds
  // another set.
  for (int r = 1; r <= rows; ++r) {
    engine::GameObject* go = engine::Instantiate(tile, parent);
    go->SetActive(true);
    if (auto* d = go->GetComponent<BuyChinaDaoju>()) d->SetType(std::to_string(r));
  }
}

bool bFirstBuy() {
  return DataManager::Instance().GetDBKey("DBbFirstBuy", 0) != 0;
}

void ClickBtnSelect(engine::Transform* root, int index, bool colourTitles) {
  const auto on = engine::Resources::TryLoadSprite("UI/China/tab_on");
  const auto off = engine::Resources::TryLoadSprite("UI/China/tab_off");
  for (int i = 0; i < 3; ++i) {
    Active(root, kPages[i], i == index);
    engine::Transform* tab = root->Find(kTabs[i]);
    if (!tab) continue;
    if (auto* img = tab->gameObject()->GetComponent<engine::Image>())
      if (auto sprite = i == index ? on : off) img->SetSprite(sprite);
    if (!colourTitles) continue;
    if (engine::Transform* title = tab->Find("Title"))
      if (auto* o = title->gameObject()->GetComponent<engine::Outline>())
        o->SetEffectColor(i == index ? engine::Color::FromBytes(28, 177, 237)
                                     : engine::Color::FromBytes(250, 144, 9));
  }
  // The loop treats page 2 as an ordinary page and has switched it on for index 2. Both gem pages
  // go off first so that just one can show: with the flag set, index 2 ends with page 3 on and
  // page 2 off.
  Active(root, kPages[2], false);
  Active(root, kPages[3], false);
  if (index == 2) Active(root, kPages[bFirstBuy() ? 3 : 2], true);
}

void Buy(const std::string& key) {
  engine::Log::Info("key=" + key);
  if (!InitGame::isChina) return;
  const int price = ConfigTable::ToInt(DataManager::Instance().dDataPayGoldChina[key]["money"]);
  UserManager& um = UserManager::Instance();
  // Gold equal to the price is enough. The check comes before PayGive, so a player short of gold
  // is granted nothing.
  if (um.getGold() < price) return;
  PayManager* pay = PayManager::pay.get();
  // The row is granted first: a row that cannot be granted costs nothing.
  if (!pay || !pay->PayGive(key)) {
    engine::Log::Error("China shop: \"" + key + "\" cannot be granted; nothing is spent");
    return;
  }
  um.delGold(price);
  // Refreshed after the deduction, so the HUD draws from the state the purchase leaves behind.
  if (LevelSceneUI* hud = LevelSceneUI::action.get()) hud->RefreshUI();
}

void Pay(const std::string& key) {
  if (PayManager* pay = PayManager::pay.get()) pay->PayChina(key);
}

}  // namespace china_shop
