#pragma once
// The booster offer confirmation (pop-up ReadBuy of the pop-up manager; the open one in
// `action`). It shows the offer that a booster tile handed over in DataManager (BuySkillIndex,
// BuySkillId, BuySkillCount, BuySkillMoney, bBuySkillType, BuySkillName, BuySkillIntro): the
// booster's name and description, its icon, "x" + the count and the price (a price above 9999
// sits 30 units further left).
//
// Buy pays the price in gold (in gems for a gem offer) and grants the boosters through
// PayManager::buyForID, refreshes the map HUD and closes the pop-up. Short of gold the toast
// "Gold_Less" shows and nothing is spent; short of gems nothing happens. In the global edition
// a purchase also takes the offer off today's list (every "DB_BuyInitlist" slot 0 to 5 holding
// its id becomes 0) and closes the gold shop below. One purchase at most per opening: taps
// after it (while the pop-up slides out) buy nothing. The close button closes the pop-up
// without buying.
//
// Nodes below the root: "Panel/bg/SkillName", "Panel/bg/SkillRemark", "Panel/bg/SkillIcon",
// "Panel/bg/SkillCount", "Panel/bg/BuyBtn" with "SkillMoney" and "BuyIcon", "Panel/bg/CloseBtn".

#include "engine/core/Ref.h"
#include "ui/BaseUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ReadBuy : public BaseUI {
 public:
  const char* typeName() const override { return "ReadBuy"; }
  EnumUIType GetUIType() const override { return EnumUIType::ReadBuy; }

  // Shows the offer and wires the buttons.
  void SetUI(const PopupParams& uiParams) override;
  void Buy();
  void OnRelease() override;

  static constexpr float kWidePriceShift = 30.f;
  static constexpr int kWidePrice = 9999;

  // Copies of the offer, taken when the pop-up opens.
  int iSkillIndex = 0;
  int iSkillId = 0;
  // True until Buy was pressed once.
  bool benter = true;
  // A purchase went through.
  bool bought = false;

  static inline engine::Ref<ReadBuy> action;

 private:
  engine::Text* TextAt(const char* path) const;
  engine::Image* ImageAt(const char* path) const;
  bool wired_ = false;
};
