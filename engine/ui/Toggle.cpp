/*
 * Holds an on/off state, settles changes with an optional ToggleGroup and shows the state as the
 * alpha of a tint on the graphic. Changes of state go through Set, which consults the group,
 * starts the effect and then runs the listeners; Update carries a running fade forward. The toggle
 * belongs to its group's list only between OnEnable and OnDisable.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicTint.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool sendCallback) {
  if (isOn_ == on) return;
  isOn_ = on;
  ToggleGroup* g = group_.get();
  // An inactive toggle changes without asking the group; OnEnable settles it with the others
  // later.
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // isOn_ must already hold the new value here: toggles switched off by NotifyToggleOn ask
    // AnyTogglesOn themselves and must find this one on. Turning off the only one on is reversed
    // unless the group allows it.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  PlayEffect(toggleTransition_ == ToggleTransition::None);
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* g) {
  if (graphic_.get() == g) return;
  // Clears this toggle's tint from the old graphic, which could otherwise stay invisible.
  if (Graphic* old = graphic_.get())
    if (auto* t = old->gameObject()->GetComponent<GraphicTint>())
      t->Set(tintOwner(), Color::white());
  graphic_ = g;
  if (isActiveAndEnabled()) PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::Start() {
  PlayEffect(true);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
  PlayEffect(true);
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::Update() {
  Selectable::Update();
  if (!fading_) return;
  fadeElapsed_ += Time::unscaledDeltaTime();
  if (fadeElapsed_ >= kFadeDuration) {
    fading_ = false;
    ShowAlpha(fadeTo_);
  } else {
    ShowAlpha(fadeFrom_ + (fadeTo_ - fadeFrom_) * (fadeElapsed_ / kFadeDuration));
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::PlayEffect(bool instant) {
  float target = isOn_ ? 1.0f : 0.0f;
  if (instant || !isActiveAndEnabled()) {
    fading_ = false;
    ShowAlpha(target);
    return;
  }
  // Starting from the alpha shown now lets a change in mid-fade reverse without a jump.
  fadeFrom_ = shownAlpha_;
  fadeTo_ = target;
  fadeElapsed_ = 0;
  fading_ = fadeFrom_ != fadeTo_;
}

void Toggle::ShowAlpha(float a) {
  // Recorded even if nothing can be drawn yet, so a later fade starts from the right value.
  shownAlpha_ = a;
  // While a template is being built the object is inactive: OnEnable shows the state.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  if (GraphicTint* t = GraphicTint::On(graphic_.get())) t->Set(tintOwner(), {1, 1, 1, a});
}

}  // namespace engine
