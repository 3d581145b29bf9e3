// The start of the win sequence: the win flag, the girl's cheer, the level-complete splash and
// the hand-over to the bonus once the splash has finished.
#include "engine/core/Log.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "level/PassLevel.h"
#include "level/SpriteGirl.h"
#include "ui/UI.h"

engine::Routine PassLevel::Win() {
  // The routine may run hosted by another object (the goal flights start it on the persistent
  // animation object), so it looks at this object only through a handle.
  const engine::Ref<PassLevel> self(this);
  if (isWinFlag) co_return;
  isWinFlag = true;
  // The splash and the bonus both store this win's result; its totals count once.
  UserManager::Instance().BeginWinResult();
  if (SpriteGirl* girl = SpriteGirl::Instance.get()) girl->PlayAnimationForHappy_Wolf();
  UI::Instance().OpenPanel(UIPanelType::TipWin);
  DataManager::Instance().GAEvent("2");

  co_await engine::Wait(0.1);
  for (;;) {
    if (!self) co_return;
    if (LevelManager::Instance().isPlayTipWinUI) {
      self->StartRoutine(self->PrepareKillSkill());
      co_return;
    }
    co_await engine::Wait(0.1);
  }
}
