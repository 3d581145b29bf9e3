#pragma once
// A push button: a click (press and release over the button, not turned into a drag by a scroll
// view around it) runs the onClick listeners, when the button is active and interactable.
//
//   button->onClick.AddListener([] { OpenShop(); });

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  const char* typeName() const override { return "Button"; }

  UIEvent<> onClick;

  // Runs onClick as a click would (nothing when inactive or not interactable). For code and
  // tools; the pointer clicks through OnPointerClick.
  void Press();

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
