#pragma once
// A booster offer of the day in the gold shop, shown plainly from a row of "BuyDaoJuGoogle":
// icon, "x" + count and the gold price (the day's first offer, "DB_BuyInitlist0", with its
// former price crossed above the discounted one). A tap hands the offer to the purchase
// confirmation (DataManager BuySkill*, panel ReadBuy).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BuyGoldOfferTile : public engine::Component {
 public:
  const char* typeName() const override { return "BuyGoldOfferTile"; }
  void Awake() override;
  void Bind();
  // Throws on a missing row or a cell that is not a number.
  void SetType(const std::string& id);
  void ClickBuy();

  int id = 0, iconId = 0, count = 0, price = 0;
  std::string name, intro;
  engine::Ref<engine::Image> iconObj;
  engine::Ref<engine::Text> TCount, Tprice, Tprice1;

 private:
  bool bound_ = false;
};
