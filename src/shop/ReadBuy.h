#pragma once
// The purchase confirmation of a booster pack (stack panel ReadBuy); it shows its messages with
// GameController::ShowToast.
//
// Stand-in, completed by the shop issue on the panel base (it reads DataManager BuySkillId,
// BuySkillIndex, BuySkillCount, BuySkillMoney, bBuySkillType, BuySkillName, BuySkillIntro).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ReadBuy : public engine::Component {
 public:
  const char* typeName() const override { return "ReadBuy"; }
  static inline engine::Ref<ReadBuy> panel;
};
