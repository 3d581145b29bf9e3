#pragma once
// The score amounts of the board and the combo level of the current move. One instance for the
// whole run (created on first use); the amounts never change after construction.
//
// Every amount reaches the level score through LevelManager::AddScore, directly (the three
// adders below, once per piece a blast or a booster takes) or through a score pop-up. The fixed
// pop-up amounts of the matches: 60 for the removed middle piece of a straight line of three
// (60 x the combo level from the second cascade pass on), 500 for a new special, 3000 for a
// special of the end-of-level bonus.

#include "ui/Singleton.h"

class CalcScore : public Singleton<CalcScore> {
 public:
  // Adds iCandyBase.
  void KillOneCandy();
  // Adds iCombo + iCandyBase - iCandyCombo, which is iCombo with the amounts below: the
  // parameter is an amount (callers pass iSkillKillCandy or iCandyCombo), not the combo level.
  void KillCandyCombo(int iCombo);
  // Adds iSkillKillCandy.
  void SkillKillOneCandy();

  int iCandyBase = 20;
  int iCandyCombo = 20;
  int iSkillKillCandy = 200;

  // The combo level of the current move, 1 to 13: 1 when a swap is accepted and before each
  // detonation of the end-of-level bonus; the combo step of every removing cascade pass raises
  // it (it follows SoundController iSonudLv).
  static inline int iCombo = 1;
  // The same value under the name the pop-up amounts use.
  static inline int& _iCombo = iCombo;
};
