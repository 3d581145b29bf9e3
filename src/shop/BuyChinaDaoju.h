#pragma once
// A booster tile of the China shops, filled from a row of "BuyDaojuChina": icon, "x" + count,
// and either one price (gems, or gold without a former price) or the former and the current
// gold price. A tap hands the offer to the purchase confirmation (DataManager BuySkill*).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class BuyChinaDaoju : public engine::Component {
 public:
  const char* typeName() const override { return "BuyChinaDaoju"; }
  void Awake() override;
  // Fills the tile from the row; a missing row or column, or a cell that is not a number,
  // throws (the shop's set-up reports it).
  void SetType(const std::string& key);
  void ClickBuyDaoju();

  int IconID = 0;
  bool btype = true;  // true: priced in gold
  int iCount = 0, price = 0, price1 = 0;
  std::string dname, dintro;
  engine::Ref<engine::Image> iconObj, TypeImg;
  engine::Ref<engine::Text> TCount, Tprice, Tprice1, GbText;

 private:
  void Bind();
  bool bound_ = false;
};
