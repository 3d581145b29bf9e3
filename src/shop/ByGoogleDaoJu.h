#pragma once
// A booster offer tile of the gold shop (template "Prefabs/UI/Shop2/ByGoogleDaoJu"), filled
// from a row of "BuyDaoJuGoogle" by SetType. It shows the booster's icon and "x" + its count;
// a gold offer shows its price, and today's discounted offer (the id in "DB_BuyInitlist0")
// both its regular price (Tprice1) and its discounted one (Tprice). A tap hands the offer to
// DataManager (the price the tile shows as the one to pay) and opens the confirmation ReadBuy.
//
// Nodes below the tile: "iconObj", "TypeImg", "TCount", "GbText", "Tprice1", "Tprice"; the
// tile's own Button takes the tap.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ByGoogleDaoJu : public engine::Component {
 public:
  const char* typeName() const override { return "ByGoogleDaoJu"; }
  void Awake() override;

  // Fills the tile from the offer's row; false (tile left as it was, one line logged) when the
  // offer has no row or a cell does not parse.
  bool SetType(const std::string& offerId);
  void ClickBuyDaoju();
  // Today's discounted offer is this one.
  bool Discounted() const;

  int Id = 0;
  int IconID = 0;
  int iCount = 0;
  int price = 0;
  int gold = 0;
  bool btype = false;  // priced in gold
  std::string dname, dintro;

  engine::Ref<engine::Image> iconObj, TypeImg;
  engine::Ref<engine::Text> TCount, GbText, Tprice1, Tprice;
};
