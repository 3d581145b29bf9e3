/*
 * Keeps its members in registration order and switches them through Toggle's own setters, which
 * call back into the group. Those calls can run listeners that change the membership, so the loops
 * that switch members walk a copy. Entries whose toggle is gone read as null and are skipped or
 * pruned.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Prune() {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [](const Ref<Toggle>& t) { return !t.get(); }),
                 toggles_.end());
}

// Registering twice keeps the first position, which matters because EnsureValidState prefers the
// earliest member.
void ToggleGroup::RegisterToggle(Toggle* t) {
  if (!t) return;
  Prune();
  for (const Ref<Toggle>& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [t](const Ref<Toggle>& r) { return !r.get() || r.get() == t; }),
                 toggles_.end());
}

// Members already off return early from Toggle::Set, so their listeners do not run.
void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
  Prune();
  // A copy: listeners may change the membership.
  std::vector<Ref<Toggle>> list = toggles_;
  for (Ref<Toggle>& r : list) {
    Toggle* other = r.get();
    if (!other || other == t) continue;
    if (sendCallback)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (const Ref<Toggle>& r : toggles_)
    if (r.get() && r->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_)
    if (r.get() && r->isOn()) out.push_back(r.get());
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (const Ref<Toggle>& r : toggles_)
    if (r.get() && r->isOn()) return r.get();
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff_;
  // Without this, Toggle::Set would turn the last member straight back on.
  allowSwitchOff_ = true;
  std::vector<Ref<Toggle>> list = toggles_;
  for (Ref<Toggle>& r : list) {
    if (!r.get()) continue;
    if (sendCallback)
      r->SetIsOn(false);
    else
      r->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
  Prune();
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
    // Not null: Prune has just removed the dead entries.
    Toggle* first = toggles_.front().get();
    first->SetIsOn(true);
    NotifyToggleOn(first);
  }
  std::vector<Toggle*> on = ActiveToggles();
  if (on.size() > 1) {
    // The first member stays on throughout, so the group does not reverse switching off the
    // others.
    Toggle* keep = GetFirstActiveToggle();
    for (Toggle* t : on)
      if (t != keep) t->SetIsOn(false);
  }
}

}  // namespace engine
