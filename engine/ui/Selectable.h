#pragma once
// Base of the widgets the pointer operates (Button, Toggle, Slider, Scrollbar, InputField,
// Dropdown): the interactable switch and the visual state of the target graphic.
//
// State: Disabled when not interactable (its own switch, or a canvas group above it that is
// not interactable); else Pressed while the pointer that pressed it is held over it;
// Highlighted while a held pointer is over it without having pressed it; else Normal. The
// pointer has no hover, so a released widget is Normal again.
//
// Transitions show the state on the target graphic (by default the first graphic on the
// widget's own object):
//   ColorTint   multiplies the graphic's colour by the state's colour times colorMultiplier,
//               fading over fadeDuration seconds of unscaled time (0.1 s by default);
//   SpriteSwap  shows the state's sprite on a target Image (Normal shows the image's own
//               sprite again; a state without a sprite shows the image's own sprite);
//   None        shows nothing.
// A disabled or enabled-again widget jumps to its state without fading.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;
class Image;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

  struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
  };
  struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
  };

  const char* typeName() const override { return "Selectable"; }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // The own switch and every canvas group above (CanvasGroup::For(...).interactable).
  bool IsInteractable() const;

  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& s);
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* g);
  // The target graphic as an Image, or null.
  Image* image() const;

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return hasSelection_; }
  // Makes this the event system's selected object.
  void Select();

  // The tint the transition shows now (white when it shows none).
  Color currentTint() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  // Whether the widget takes the pointer now (active, enabled and interactable).
  bool IsActiveAndInteractable() const { return isActiveAndEnabled() && IsInteractable(); }
  // Re-reads the state and shows it.
  void EvaluateAndTransition(bool instant = false);
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  void StartTint(Color target, bool instant);
  void ApplyTint(Color c);
  void SwapSprite(const std::shared_ptr<Sprite>& s);
  void ClearVisuals();

  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  Ref<Graphic> targetGraphic_;
  bool targetChosen_ = false;  // set in code or a template: Awake does not pick one

  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shownValid_ = false;

  // Colour fade.
  Color tintFrom_ = Color::white(), tintTo_ = Color::white(), tint_ = Color::white();
  float fadeElapsed_ = 0, fadeTime_ = 0;
  Ref<Graphic> tinted_;  // the graphic carrying this widget's tint

  // Sprite swap.
  Ref<Image> swapped_;
  std::shared_ptr<Sprite> baseSprite_, shownSprite_;
};

}  // namespace engine
