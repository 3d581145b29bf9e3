#pragma once
// The level-complete splash (stack panel TipWin, the one STATIC stack panel: put in place
// 0.1 s after it opens, gone without a slide), opened by the level rules' win. It has no button
// and cannot be dismissed.
//
// Set-up (InitUI), in this order: panel = this; DataManager isreplay false and "FB_isreplay" 0
// (a win ends the level loader's retry help); the splash animation "ui_fruvelle" plays "add"
// ("add2" in the China edition); the daily challenges unlock (CheckChallenge); "cheer" and the
// win music; the result is stored once (UserManager::SetLevelStarAndScore with the level, its
// stars and its score at this moment, before the end-of-level bonus adds to it); IEClose.
// After 1.8 s it sets LevelManager isPlayTipWinUI, on which the end-of-level bonus waits, and
// closes.

#include "TipWinPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class TipWinPanel : public TipWinPanelBase {
 public:
  const char* typeName() const override { return "TipWinPanel"; }
  UIType GetUIType() override { return UIType::STATIC; }
  void InitUI() override;

  // Once "DB_ChallengeOpen" is 0 and the level is 25 or above: "DB_ChallengeOpen" = 1 and the
  // first challenge slot is filled (InitGame::AddChallenge (true) on the live start-up object).
  void CheckChallenge();
  // Waits 1.8 s, sets isPlayTipWinUI and closes the splash (the stack kept).
  engine::Routine IEClose();

  // The live splash; set at set-up and never cleared.
  static inline engine::Ref<TipWinPanel> panel;
};
