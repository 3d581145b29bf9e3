#pragma once
// The extra-moves offer (stack panel LoseBuyStep), opened by the HUD when the moves run out
// with goals still open. Buy gives five more moves for 50 gold: the moves are added, the HUD's
// move counter follows after 0.68 s, the gold is spent and the panel closes; once it is gone,
// play goes on and the HUD's end-of-moves guard is cleared so that the offer can come again
// when those moves run out too. Short of gold, the gold shop opens on top when the panel
// registry has it (otherwise the toast "Gold_Less" says so) and nothing is spent. A second Buy
// tap within one second of the last one ("DB_BuyMoenyLast") is ignored. Close declines: the guard
// stays set and the lose panel opens on top of the offer, which waits paused below it.
//
// With DataManager bLoseTip set it shows the open goal (iLoseTipCount1, PassLevel olddibancount
// on floor-tile levels, with the icon of iLoseTipCount2) in place of the general reminder, then
// clears bLoseTip.
//
// Stand-ins, completed by the shop issue: the free five moves after a rewarded video (FreeBtn,
// VideoBuyFree, the first-opening rule on LevelManager bLose), the 15-second countdown that
// opens the lose panel (CloseTime, UpdateClose, its stop and restart on pause and resume), the
// player's gold display (GoldObj, GoldText), the China edition's price of 12 and its shop, the
// booster mode's end on closing, and the analytics texts. Closing calls the level rules' lose
// step (PassLevel::PlayLoseAn: true after a purchase, false before the lose panel).

#include "LoseBuyStepPanelBase.h"
#include "engine/core/Ref.h"

class LoseBuyStepPanel : public LoseBuyStepPanelBase {
 public:
  const char* typeName() const override { return "LoseBuyStepPanel"; }

  // panel = this; DataManager isBuyStep cleared; the price, the texts and the reminder.
  void InitUI() override;
  // Buy five moves for `price` gold.
  void OnBuy_Button() override;
  // Decline, in place of the generated close: the lose panel on top.
  void OnS_CloseButton() override;
  // After the closing slide: a purchase resumes play (dead-board test, guard cleared); a close
  // without one opens the lose panel.
  void OnExit() override;

  // Gold asked for five moves.
  int price = 20;
  // Moves have been bought through this panel.
  bool BuyStep = false;
  // A purchase or a decline is under way: Buy and Close ignore taps.
  bool isExit = false;

  // The open panel; empty once the panel object has been destroyed.
  static inline engine::Ref<LoseBuyStepPanel> panel;

  static constexpr int kMovesBought = 5;
  static constexpr int kGoldPrice = 50;

 private:
  // The purchase once the gold is there.
  void BuyMoeny();
  // The label's text from the language table, the template's text kept when there is none.
  void SetText(engine::Text* label, const char* key);
  // The single-goal or the general reminder.
  void ShowReminder();
};
