/*
 * Both steps test `obj`, which may be unset or destroyed during the wait.
 */
#include "ui/SetDelay.h"

void SetDelay::Start() {
  if (obj) obj->SetActive(false);
  StartRoutine(Show());
}

engine::Routine SetDelay::Show() {
  co_await engine::Wait(ShowTime);
  if (obj) obj->SetActive(true);
}
