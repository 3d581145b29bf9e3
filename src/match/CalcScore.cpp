/*
 * Adds candy scores to the level; in KillCandyCombo the parameter hides the static iCombo, so 200
 * adds 200.
 */
#include "match/CalcScore.h"

#include "level/LevelManager.h"

void CalcScore::KillOneCandy() {
  LevelManager::Instance().AddScore(iCandyBase);
}

void CalcScore::KillCandyCombo(int iCombo) {
  LevelManager::Instance().AddScore(iCombo + iCandyBase - iCandyCombo);
}

void CalcScore::SkillKillOneCandy() {
  LevelManager::Instance().AddScore(iSkillKillCandy);
}
