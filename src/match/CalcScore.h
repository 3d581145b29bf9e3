#pragma once
// The score amounts of the board and the combo level of the current move. One instance for the
// whole run (created on first use).
//
// Stand-in: only the combo level is here. The score amounts and their three adders come with
// the matching issue.

#include "ui/Singleton.h"

class CalcScore : public Singleton<CalcScore> {
 public:
  // The combo level of the current move: 1 when a swap is accepted and before each detonation
  // of the end-of-level bonus; the combo sound of every removing pass raises it (it follows
  // SoundController iSonudLv).
  static inline int iCombo = 1;
  // The same value under the name the pop-up amounts use.
  static inline int& _iCombo = iCombo;
};
