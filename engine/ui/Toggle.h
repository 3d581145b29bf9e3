#pragma once
// A switch that a click turns on or off. Its `graphic` (the checkmark) shows while it is on,
// fading over 0.1 s of unscaled time with the Fade transition, at once with None. In a
// ToggleGroup, turning it on turns the group's others off, and the group may keep it from
// turning off (see ToggleGroup).
//
//   toggle->onValueChanged.AddListener([](bool on) { ... });

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };
  static constexpr float kFadeDuration = 0.1f;

  const char* typeName() const override { return "Toggle"; }

  bool isOn() const { return isOn_; }
  // Sets the state and runs onValueChanged when it changed (the group may keep it on).
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  UIEvent<bool> onValueChanged;

  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);
  ToggleTransition toggleTransition() const { return toggleTransition_; }
  void SetToggleTransition(ToggleTransition t) { toggleTransition_ = t; }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  // The checkmark's visibility now, 0..1.
  float graphicAlpha() const { return shownAlpha_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool sendCallback);
  void PlayEffect(bool instant);
  void ShowAlpha(float a);
  uint64_t tintOwner() const { return instanceId() * 2 + 1; }

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
  float shownAlpha_ = 0;
  float fadeFrom_ = 0, fadeTo_ = 0, fadeElapsed_ = 0;
  bool fading_ = false;
};

}  // namespace engine
