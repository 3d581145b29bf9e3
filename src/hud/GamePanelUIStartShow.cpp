// The start show of the head-up display: the window during which the chosen pre-level boosters
// and the retry help are applied (DataManager bplayGameSkill; swaps, boosters, the panda swap
// and pause wait for it), and the schedule its five steps share (delayTime).
//
// Stand-in, completed by the start-show issue: the window and the schedule are real; when a
// step's time comes it applies nothing (no +5 moves, no special made, no booster spent) and
// leaves its flag as it is.
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"

float GamePanelUI::StartShowWindow(bool play1, bool play2, bool play3, bool retry1, bool retry2) {
  float w = play3 ? 3.5f : 0.5f;
  if (play2) w += 3;
  if (play1) w += 3;
  if (retry1) w += 0.5f;
  if (retry2) w += 0.5f;
  return w;
}

void GamePanelUI::SetbplayGameSkill() {
  DataManager& dm = DataManager::Instance();
  dm.bplayGameSkill = true;
  StartRoutine(
      CloseStartShowAfter(StartShowWindow(dm.bSelectPlaySkill1, dm.bSelectPlaySkill2,
                                          dm.bSelectPlaySkill3, dm.bRetrySkill1, dm.bRetrySkill2)));
}

engine::Routine GamePanelUI::CloseStartShowAfter(float seconds) {
  co_await engine::Wait(seconds);
  DataManager::Instance().bplayGameSkill = false;
}

namespace {

// One step's place in the schedule: its share is added when its flag is set, then the step
// waits what the shared delay holds at that moment.
float Schedule(float& delayTime, bool flag, float share) {
  if (flag) delayTime += share;
  return delayTime;
}

}  // namespace

engine::Routine GamePanelUI::BadRewardadd5() {
  co_await engine::Wait(Schedule(delayTime, DataManager::Instance().bSelectPlaySkill1, 2));
}

engine::Routine GamePanelUI::showKkill5() {
  co_await engine::Wait(Schedule(delayTime, DataManager::Instance().bSelectPlaySkill3, 0.1f));
}

engine::Routine GamePanelUI::showKkill4() {
  co_await engine::Wait(Schedule(delayTime, DataManager::Instance().bSelectPlaySkill2, 2));
}

engine::Routine GamePanelUI::showRetryKill1() {
  co_await engine::Wait(Schedule(delayTime, DataManager::Instance().bRetrySkill1, 0.1f));
}

engine::Routine GamePanelUI::showRetryKill2() {
  co_await engine::Wait(Schedule(delayTime, DataManager::Instance().bRetrySkill2, 0.1f));
}

void GamePanelUI::UpdateMove(int imove) {
  LevelManager::iNowMove += imove;
  _SetMovesText(LevelManager::iNowMove);
}
