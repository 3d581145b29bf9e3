// The level rules' share of a lost level: the lose tip of a single-goal level (which goal was
// missed and by how much) and the characters' lose step, which waits for goal icons still in
// flight.
#include "foundation/DataManager.h"
#include "level/Bubble.h"
#include "level/PassLevel.h"
#include "ui/BaseUIAnimation.h"

namespace {

constexpr double kLoseStep = 0.01;

}  // namespace

void PassLevel::CheckLoseType() {
  const LevelManager& lm = LevelManager::Instance();
  if (iAllTarget != 1 || lm.levelTpye == LevelsType::WOLF) return;
  DataManager& dm = DataManager::Instance();
  dm.bLoseTip = true;
  if (lm.levelTpye != LevelsType::COMMON && lm.levelTpye != LevelsType::TIGER) return;
  for (const engine::Ref<Bubble>& counter : AllTargetBubbles) {
    if (!counter || counter->value <= 0) continue;
    dm.iLoseTipCount1 = counter->value;
    dm.iLoseTipCount2 = counter->key;
    return;
  }
}

void PassLevel::PlayLoseAn(bool bcontinue) {
  if (LevelManager::iNowMove > 0) return;
  StartRoutine(IEPlayLoseAn(bcontinue));
}

engine::Routine PassLevel::IEPlayLoseAn(bool /*bcontinue*/) {
  co_await engine::Wait(kLoseStep);
  for (;;) {
    if (LevelManager::iNowMove > 0) co_return;
    const BaseUIAnimation* anim = BaseUIAnimation::action.get();
    if (!anim || anim->flyCount <= 0) co_return;  // no character stands beside the board
    if (isWinFlag) co_return;
    co_await engine::Wait(kLoseStep);
  }
}
