#include "ui/BtnAnimationBase.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/SoundController.h"

namespace {

using engine::Ref;
using engine::Vector3;
using namespace engine::tween;

// Runs a panel's button handler; a failing handler is logged and the game goes on.
void RunAction(const std::function<void()>& action) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UI error :") + e.what());
  } catch (...) {
    engine::Log::Error("UI error :unknown error");
  }
}

}  // namespace

bool BtnAnimationBase::Interactable() const {
  engine::Button* button = GetComponent<engine::Button>();
  return !button || button->interactable();
}

void BtnAnimationBase::SetType(BtnType type) {
  btnType = type;
  if (type == BtnType::STATIC) {
    UpBtnTime = kStaticUpTime;
    return;
  }
  UpBtnTime = kNoneUpTime;
  if (!Interactable()) return;
  DoScale(transform(), Vector3{1, 1, 1}, 0.05f)->OnComplete([self = Ref<BtnAnimationBase>(this)] {
    if (self) self->ButtonPingpong();
  });
}

void BtnAnimationBase::ButtonPingpong() {
  if (!Interactable()) return;
  DoScale(transform(), Vector3{1.04f, 0.95f, 1}, 1.0f)->SetEase(engine::Ease::InOutSine);
  DoScale(transform(), Vector3{0.95f, 1.04f, 1}, 1.2f)
      ->SetEase(engine::Ease::InOutSine)
      ->SetDelay(1.0f)
      ->OnComplete([self = Ref<BtnAnimationBase>(this)] {
        if (self) self->ButtonPingpong();
      });
}

void BtnAnimationBase::OnPointerDown(engine::PointerEventData&) {
  // A click's action waits for the release scaling; a new press must not cut that short (the
  // squash below kills the button's tweens), or the click would be lost.
  if (!Interactable() || actionPending_) return;
  m_OnLongpress.Invoke();
  isPointExit = false;
  isPointDown = true;
  lastInvokeTime = engine::Time::time();
  if (btnType == BtnType::STATIC) return;
  // The squash: five scales at once; where they overlap the one started last wins, so the
  // button rests at (0.8, 0.7) while held.
  engine::TweenManager::KillAll(gameObject());
  engine::Transform* t = transform();
  DoScale(t, Vector3{0.7f, 0.7f, 1}, 0.1f);
  DoScale(t, Vector3{0.7f, 0.95f, 1}, 0.1167f);
  DoScale(t, Vector3{0.8f, 0.7f, 1}, 0.1167f);
  DoScale(t, Vector3{0.75f, 0.85f, 1}, 0.083f);
  DoScale(t, Vector3{0.8f, 0.8f, 1}, 0.083f);
}

void BtnAnimationBase::OnPointerUp(engine::PointerEventData&) {
  if (!Interactable()) return;
  isPointDown = false;
  if (btnType == BtnType::NONE) {
    Release([self = Ref<BtnAnimationBase>(this)] {
      if (self) self->ButtonPingpong();
    });
  } else {
    Release({});
  }
}

void BtnAnimationBase::OnPointerExit(engine::PointerEventData&) {
  if (!Interactable()) return;
  isPointExit = true;
  isPointDown = false;
}

void BtnAnimationBase::OnPointerClick(engine::PointerEventData&) {
  if (!Interactable()) return;
  if (SoundController::Sound) SoundController::Sound->playNow("button");
  isPointDown = false;
  actionPending_ = true;
  Release([self = Ref<BtnAnimationBase>(this)] {
    if (!self) return;
    self->actionPending_ = false;
    std::function<void()> act = self->action;  // the action may replace itself
    RunAction(act);
  });
}

void BtnAnimationBase::Release(std::function<void()> then) {
  engine::TweenPtr t = DoScale(transform(), Vector3{1, 1, 1}, UpBtnTime);
  if (then) t->OnComplete(std::move(then));
}
