#pragma once
// What the two China shop layouts (BuyChinaPanel and its variant BuyPanel) share: the booster
// tiles from "BuyDaojuChina", the tab selection with the two gem pages (before and after the
// first gem purchase, "DBbFirstBuy"), the gift packs bought with gold and the gem packs
// requested through the China purchase call.

#include <string>

namespace engine {
class Transform;
}

namespace china_shop {

// The tiles of rows "1" to rows under the panel's tile parent, from the tile template.
// A bad row throws, leaving the tiles after it unbuilt.
void BuildTiles(engine::Transform* panelRoot, int rows);
// Shows tab `index` (0 boosters, 1 gift packs, 2 gems) of a panel laid out as the China shop
// template: the pages "daoju", "libao" and the gem page "zuanshi" (first purchase) or
// "zuanshi2" (after it); the tab plates and, with titles, their outline colours.
void ClickBtnSelect(engine::Transform* panelRoot, int index, bool colourTitles);
bool bFirstBuy();
// A gift pack for gold: outside the China edition nothing; with gold at least the "money" of
// the "PayGoldChina" row the gold is spent and the row granted; otherwise nothing happens.
void Buy(const std::string& key);
// A gem pack: the China purchase request.
void Pay(const std::string& key);

}  // namespace china_shop
