#pragma once
// The extra-moves offer (stack panel LoseBuyStep), opened by the HUD when the moves run out
// with goals still open. It offers five more moves for 50 gold (12 in the China edition) and,
// at the first opening in a level of the global edition outside iOS, for a rewarded video
// (FreeBtn; LevelManager bLose is taken by that opening). A 15-second countdown (CloseTime)
// runs while the offer is on top; when it ends with no moves left, the lose panel opens on top.
//
// Buy: the moves are added, the HUD's move counter follows after 0.68 s, the gold is spent and
// the panel closes; once it is gone, booster mode ends, the dead-board test runs without a hint
// and the HUD's end-of-moves guard is cleared, so the offer comes again when those moves run out
// too. Short of gold, the gold shop opens on top (the toast "Gold_Less" when the registry has no
// shop) and nothing is spent; the countdown waits meanwhile. A second Buy tap within one second
// of the last one ("DB_BuyMoenyLast") is ignored; a stored time that lies in the future (a clock
// set back) does not block. The video gives the same five moves for nothing once the video this
// panel started has completed (PayManager's "loseBuyStep" grant calls VideoBuyFree). Close
// declines: the guard stays set and the lose panel opens on top of the offer, which waits paused
// below it. After a purchase or a decline every button ignores taps. The countdown waits while
// the video plays and goes on if it fails.
//
// With DataManager bLoseTip set it shows the open goal (iLoseTipCount1, PassLevel olddibancount
// on floor-tile levels, with the icon of iLoseTipCount2) in place of the general reminder, then
// clears bLoseTip. In the global edition the player's gold shows (GoldObj) 0.5 s after opening
// and after each resume.

#include <cstdint>

#include "LoseBuyStepPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class LoseBuyStepPanel : public LoseBuyStepPanelBase {
 public:
  const char* typeName() const override { return "LoseBuyStepPanel"; }

  // panel = this; DataManager isBuyStep cleared; the price, the video button, the countdown,
  // the texts and the reminder.
  void InitUI() override;
  // Buy five moves for `price` gold.
  void OnBuy_Button() override;
  // Decline, in place of the generated close: the lose panel on top.
  void OnS_CloseButton() override;
  // Show the rewarded video for five free moves.
  void OnFreeBtn() override;
  // The countdown stops while another panel is on top and goes on from where it was.
  void OnPause() override;
  void OnResume() override;
  // After the closing slide: a purchase resumes play (booster mode off, dead-board test, guard
  // cleared); a close without one opens the lose panel.
  void OnExit() override;
  // The video button is usable while the purchase manager is there (checked every 3 s).
  void OnUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  // The grant of a completed video: five moves for nothing, the panel closes.
  void VideoBuyFree();
  // Closes the panel as a purchase without adding moves.
  void BuyFree();

  // Gold asked for five moves (0 after a video).
  int price = 20;
  // Seconds the countdown shows next.
  int iTimeCount = 15;
  // Moves have been bought through this panel.
  bool BuyStep = false;
  // A purchase or a decline is under way: Buy, Close and Free ignore taps.
  bool isExit = false;
  // 1 while a rewarded video started from this panel is awaited.
  int indexads = 0;
  float hasVideoTime = -5.f;
  float delayTime = 3.f;

  // The open panel; empty once the panel object has been destroyed.
  static inline engine::Ref<LoseBuyStepPanel> panel;

  static constexpr int kMovesBought = 5;
  static constexpr int kGoldPrice = 50;
  static constexpr int kChinaPrice = 12;
  static constexpr int kCountdownSeconds = 15;
  static constexpr float kPayButtonShift = 200.f;
  static constexpr const char* kVideoPlacement = "loseBuyStep";

 private:
  // The countdown: 15 at opening, then one less each second from 1.1 s on; below 0 the lose
  // panel opens when no moves are left.
  engine::Routine UpdateClose();
  engine::Routine ShowGold();
  void StartCountdown();
  void StopCountdown();
  // The purchase once the gold is there.
  void BuyMoeny();
  // Five moves added, the panel closes (gold and video alike).
  void AddMovesAndClose();
  void SetText(engine::Text* label, const char* key);
  // The single-goal or the general reminder.
  void ShowReminder();

  engine::RoutineId UC;
  bool counting_ = false;
  uint64_t adListener_ = 0;
  uint64_t failListener_ = 0;
};
