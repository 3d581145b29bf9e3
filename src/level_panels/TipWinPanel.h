#pragma once
// The level-complete splash (stack panel TipWin, the one STATIC stack panel: shown in place,
// without slides), opened when the level is won. When it opens it plays "cheer" and the win
// music and stores the result once (UserManager::SetLevelStarAndScore with the level, its stars
// and its score at that moment); after 1.8 s it sets LevelManager isPlayTipWinUI, on which the
// end-of-level bonus waits, and closes.
//
// Stand-in, completed by the level-panels issue: the splash animation, the retry marker and
// the unlock of the daily challenges.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "level_panels/UnboundPanel.h"

class TipWinPanel : public UnboundPanel {
 public:
  const char* typeName() const override { return "TipWinPanel"; }
  UIType GetUIType() override { return UIType::STATIC; }

  // panel = this; "cheer", the win music, the result stored; starts IEClose.
  void InitUI() override;
  // Waits 1.8 s, sets isPlayTipWinUI and closes the splash (the stack kept).
  engine::Routine IEClose();

  // The live splash; set at set-up and never cleared.
  static inline engine::Ref<TipWinPanel> panel;
};
