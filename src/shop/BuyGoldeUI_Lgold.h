#pragma once
// One gold pack of the gold shop, filled from a row of "BuyGold": its gold, bonus gold, hours
// of unlimited lives, sale badge, icon and price (the store's price of the row's SKU once the
// store reported prices, else the row's "EnglishiMoney"). The buy button requests the purchase
// of the row's product 0.2 s after the tap.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class BuyGoldeUI_Lgold : public engine::Component {
 public:
  const char* typeName() const override { return "BuyGoldeUI_Lgold"; }
  void Awake() override;
  void Bind();
  // Fills the tile from row `index`; a missing row, a cell that is not a whole number or an
  // icon index outside the icons throws (the shop's set-up reports it).
  void InitGoldUI(int index);
  void Pay();
  void CloseFirstSendPower() {}

  // The texts of a pack's gold total: {gold, bonus, hours}; nothing for other totals.
  struct Texts {
    const char* gold;
    const char* bonus;
    const char* hours;  // null: the label keeps its text
  };
  static Texts TextsFor(int remark);
  static constexpr int kIcons = 6;  // "Img/Shop/gold_0".."5"

  engine::Ref<engine::GameObject> Pay_Btn, IconObj, SaleObj;
  engine::Ref<engine::Text> MMoney, Sremark, PayKeyTextObj, GBnumberText, LivenumberText;
  // Developer mode only: the buy button grants the pack at once and resets its counter.
  bool testSwitch = false;

 private:
  bool bound_ = false;
  engine::Routine CallPay(double wait);
};
