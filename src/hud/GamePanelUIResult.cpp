// The end-of-moves check of the head-up display: when the moves run out, wait for every
// cascade, blast, flight and cannon shot of the last move to end (they may still win the
// level), then offer extra moves once per run-out.
#include "board/DropController.h"
#include "engine/core/Ref.h"
#include "foundation/GameTypes.h"
#include "hud/GamePanelUI.h"
#include "level/Bubble.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "shop/LoseBuyStepPanel.h"
#include "ui/BaseUIAnimation.h"
#include "ui/UI.h"

namespace {

constexpr double kResultDelay = 0.1;
constexpr double kFirstPollDelay = 0.01;
constexpr double kPollInterval = 0.2;
constexpr double kWolfHappySeconds = 1.0;

// The boss beside the board cheers, once the level rules have a boss character.
template <typename Rules>
void BossHappy(Rules* rules) {
  if constexpr (requires { rules->Sprite_boss->PlayAnimationForHappy_Wolf(); }) {
    if (rules && rules->Sprite_boss) rules->Sprite_boss->PlayAnimationForHappy_Wolf();
  }
}

// The unmet goal for the lose panel's tip, once the level rules record it.
template <typename Rules>
void RecordLoseType(Rules* rules) {
  if constexpr (requires { rules->CheckLoseType(); }) {
    if (rules) rules->CheckLoseType();
  }
}

bool SomeGoalOpen(const PassLevel* rules) {
  if (!rules) return false;
  for (const engine::Ref<Bubble>& counter : rules->AllTargetBubbles)
    if (counter && counter->value > 0) return true;
  return false;
}

}  // namespace

engine::Routine GamePanelUI::OpenResultUI() {
  // The routine may run on the level rules' object: the display may be gone after the wait.
  engine::Ref<GamePanelUI> self = this;
  co_await engine::Wait(kResultDelay);
  if (PassLevel::isWinFlag || !self) co_return;
  self->StartRoutine(self->Open_LoseBuyStepUI());
}

bool GamePanelUI::PollBoardBusy() {
  PassLevel* rules = PassLevel::action.get();
  const bool cannon = rules && rules->isFsqShooting();
  DropController* drop = DropController::Controlle.get();
  if (drop) drop->_DropAndSpawn();
  if (RemoveControlle* removal = RemoveControlle::Controlle.get()) removal->_CheckRemove();
  const BaseUIAnimation* anim = BaseUIAnimation::action.get();
  drop = DropController::Controlle.get();
  return cannon || (rules && !rules->isCanUseSkill(true)) || (anim && anim->flyCount != 0) ||
         (drop && drop->nowUserTransfer) || isUseQP();
}

engine::Routine GamePanelUI::Open_LoseBuyStepUI() {
  co_await engine::Wait(kFirstPollDelay);
  for (;;) {
    const bool busy = PollBoardBusy();
    co_await engine::Wait(kPollInterval);
    if (!busy) break;
  }
  if (LevelManager::iNowMove > 0 || PassLevel::isWinFlag || isOpenLoseBuyStep) co_return;
  isOpenLoseBuyStep = true;

  if (LevelManager::Instance().levelTpye == LevelsType::WOLF) {
    BossHappy(PassLevel::action.get());
    co_await engine::Wait(kWolfHappySeconds);
  }
  PassLevel* rules = PassLevel::action.get();
  RecordLoseType(rules);
  if (LevelManager::iNowMove <= 0 && SomeGoalOpen(rules) && !LoseBuyStepPanel::panel)
    UI::Instance().OpenPanel(UIPanelType::LoseBuyStep);
}
