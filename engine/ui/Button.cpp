/*
 * Runs the click listeners through Press, for pointer and code alike.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (!IsActiveAndInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

}  // namespace engine
