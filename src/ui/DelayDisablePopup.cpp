/*
 * The routine ends by destroying the whole game object, not just this component.
 */
#include "ui/DelayDisablePopup.h"

#include "engine/core/Object.h"

void DelayDisablePopup::OnEnable() {
  StartRoutine(RemoveLater());
}

engine::Routine DelayDisablePopup::RemoveLater() {
  co_await engine::Wait(kLifeSeconds);
  engine::Destroy(gameObject());
}
