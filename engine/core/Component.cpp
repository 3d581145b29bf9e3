/*
 * Passes a component's requests on to its object, the World and the routine scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // Static, so the reference returned for a component without an object stays valid.
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

void Component::SetEnabled(bool on) {
  // World is told of real changes only, once the flag holds its new value.
  if (enabled_ == on) return;
  enabled_ = on;
  World::ComponentEnabledChanged(this);
}

RoutineId Component::StartRoutine(Routine routine) {
  return RoutineScheduler::Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { RoutineScheduler::Stop(id); }
void Component::StopAllRoutines() { RoutineScheduler::StopAllOf(this); }

}  // namespace engine
