#pragma once
// Keeps the toggles that name it as their group to at most one on: turning one on turns the
// others off (so of toggles that are switched on together, the last one enabled stays on).
// Unless `allowSwitchOff`, one stays on: the one that is on cannot be turned off by a click,
// and when the group starts (or is enabled again) with none on, the first registered toggle is
// turned on; should several be on then (set without notice), all but the first turn off.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  const char* typeName() const override { return "ToggleGroup"; }

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  // Toggles register themselves while they are active and enabled.
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // `t` turned on: every other member turns off (their listeners run when `sendCallback`).
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);

  bool AnyTogglesOn() const;
  // The members that are on, in registration order.
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
  // Turns every member off, even when switching off is not allowed.
  void SetAllTogglesOff(bool sendCallback = true);
  void EnsureValidState();

  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  void Prune();
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
