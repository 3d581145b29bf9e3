/*
 * Reduces the interactable switch, the canvas groups and two pointer flags to one state, and shows
 * it on a graphic as a tint or a sprite. Event handlers change a flag and call
 * EvaluateAndTransition, which hands on to DoStateTransition only when the state differs from the
 * one shown; Update polls the same way and advances the fade. Setters that change the look clear
 * shownValid_, which forces the state to be shown again at once. ClearVisuals has to run before a
 * new look is applied, since it wipes both tint and sprite.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicTint.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::For(gameObject()).interactable;
}

// Dropping the press means that enabling the widget again during the same hold gives Highlighted,
// not Pressed. pointerInside_ is kept.
void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pointerDown_ = false;
  EvaluateAndTransition();
}

// While the widget is inactive the last call returns early; shownValid_ then stays false and
// OnEnable shows the new transition.
void Selectable::SetTransition(Transition t) {
  if (transition_ == t) return;
  ClearVisuals();
  transition_ = t;
  shownValid_ = false;
  EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  shownValid_ = false;
  EvaluateAndTransition(true);
}

void Selectable::SetSpriteState(const SpriteState& s) {
  spriteState_ = s;
  shownValid_ = false;
  EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // Set before the equality test, so that even choosing null counts as a choice and Awake does not
  // replace it.
  targetChosen_ = true;
  if (targetGraphic_.get() == g) return;
  ClearVisuals();
  targetGraphic_ = g;
  shownValid_ = false;
  EvaluateAndTransition(true);
}

Image* Selectable::image() const {
  return dynamic_cast<Image*>(targetGraphic_.get());
}

// The order of the tests is the priority. A press dragged off the widget reads Normal but keeps
// pointerDown_, so sliding back on reads Pressed again.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (gameObject() && !EventSystem::alreadySelecting()) EventSystem::SetSelected(gameObject());
}

Color Selectable::currentTint() const {
  return tint_;
}

void Selectable::Awake() {
  if (!targetChosen_ && !targetGraphic_ && gameObject())
    targetGraphic_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  shownValid_ = false;
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  // A press or hover from before the disable must not show up again at the next OnEnable.
  pointerInside_ = pointerDown_ = false;
  ClearVisuals();
  shownValid_ = false;
}

void Selectable::Update() {
  // Canvas groups and the interactable switch may change between pointer events.
  EvaluateAndTransition();
  // With a fade of 0.1 s, 0.05 s elapsed shows the midpoint. Once the time is up the exact target
  // is applied and this condition turns false, which ends the fade.
  if (fadeTime_ > 0 && fadeElapsed_ < fadeTime_) {
    fadeElapsed_ += Time::unscaledDeltaTime();
    if (fadeElapsed_ >= fadeTime_)
      ApplyTint(tintTo_);
    else
      ApplyTint(Color::Lerp(tintFrom_, tintTo_, fadeElapsed_ / fadeTime_));
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsActiveAndInteractable()) return;
  pointerDown_ = true;
  EvaluateAndTransition();
}

// Unlike the press, the release is taken even when not interactable, so pointerDown_ cannot stay
// set after it.
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect() {
  hasSelection_ = true;
}
void Selectable::OnDeselect() {
  hasSelection_ = false;
}

void Selectable::EvaluateAndTransition(bool instant) {
  if (!gameObject() || !isActiveAndEnabled()) return;
  SelectionState state = currentSelectionState();
  // Without this test the call from Update would restart the fade every frame, and it would never
  // finish.
  if (shownValid_ && state == shown_) return;
  // A widget that turns disabled (or shows its state for the first time) jumps there.
  if (!shownValid_ || state == SelectionState::Disabled) instant = true;
  shown_ = state;
  shownValid_ = true;
  DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  switch (transition_) {
    case Transition::None:
      break;
    case Transition::ColorTint: {
      Color c;
      switch (state) {
        case SelectionState::Normal:
          c = colors_.normalColor;
          break;
        case SelectionState::Highlighted:
          c = colors_.highlightedColor;
          break;
        case SelectionState::Pressed:
          c = colors_.pressedColor;
          break;
        case SelectionState::Disabled:
          c = colors_.disabledColor;
          break;
      }
      // The multiplier scales alpha too: 0.5 turns opaque white into half-transparent grey.
      float m = colors_.colorMultiplier;
      StartTint({c.r * m, c.g * m, c.b * m, c.a * m}, instant);
      break;
    }
    case Transition::SpriteSwap:
      switch (state) {
        case SelectionState::Normal:
          SwapSprite(nullptr);
          break;
        case SelectionState::Highlighted:
          SwapSprite(spriteState_.highlightedSprite);
          break;
        case SelectionState::Pressed:
          SwapSprite(spriteState_.pressedSprite);
          break;
        case SelectionState::Disabled:
          SwapSprite(spriteState_.disabledSprite);
          break;
      }
      break;
  }
}

void Selectable::StartTint(Color target, bool instant) {
  if (instant || colors_.fadeDuration <= 0) {
    fadeTime_ = 0;
    tintFrom_ = tintTo_ = target;
    ApplyTint(target);
    return;
  }
  // Starts from the tint on screen, not from the old target, so a fade that is interrupted goes on
  // without a jump.
  tintFrom_ = tint_;
  tintTo_ = target;
  fadeElapsed_ = 0;
  fadeTime_ = colors_.fadeDuration;
}

// Setting and resetting use the same key, instanceId() * 2; they must agree, or an old tint would
// remain. When the target has changed, the former graphic is set back to white first.
void Selectable::ApplyTint(Color c) {
  tint_ = c;
  Graphic* g = targetGraphic_.get();
  if (tinted_.get() && tinted_.get() != g)
    if (auto* old = tinted_->gameObject()->GetComponent<GraphicTint>())
      old->Set(instanceId() * 2, Color::white());
  tinted_ = g;
  if (GraphicTint* t = GraphicTint::On(g)) t->Set(instanceId() * 2, c);
}

// baseSprite_ is the image's own sprite, shownSprite_ the one put there by the swap. An image with
// sprite A that highlights with H stores A and shows H; a null `s` then puts A back. If other code
// sets B meanwhile, the image no longer shows H, so B becomes the base and is left in place.
void Selectable::SwapSprite(const std::shared_ptr<Sprite>& s) {
  Image* img = image();
  if (swapped_.get() && swapped_.get() != img) {
    // The target changed: give the old image its own sprite back.
    if (swapped_->sprite() == shownSprite_) swapped_->SetSprite(baseSprite_);
    swapped_ = nullptr;
  }
  if (!img) return;
  if (!swapped_.get() || img->sprite() != shownSprite_) baseSprite_ = img->sprite();
  std::shared_ptr<Sprite> want = s ? s : baseSprite_;
  if (!s) {
    if (swapped_.get() && img->sprite() == shownSprite_) img->SetSprite(baseSprite_);
    swapped_ = nullptr;
    shownSprite_.reset();
    return;
  }
  swapped_ = img;
  shownSprite_ = want;
  if (img->sprite() != want) img->SetSprite(want);
}

// Stopping the fade comes first, as Update would otherwise tint the graphic again. The reset goes
// to tinted_, the graphic that carries the tint, which need not be the current target.
void Selectable::ClearVisuals() {
  fadeTime_ = 0;
  tintFrom_ = tintTo_ = Color::white();
  if (tinted_.get()) {
    if (auto* t = tinted_->gameObject()->GetComponent<GraphicTint>())
      t->Set(instanceId() * 2, Color::white());
  }
  tint_ = Color::white();
  tinted_ = nullptr;
  SwapSprite(nullptr);
}

}  // namespace engine
