#pragma once
// A behaviour attached to a GameObject. The hooks run in the usual order: Awake and OnEnable
// when the component becomes part of an active object, Start before its first Update, then
// Update and LateUpdate each frame, OnDisable when it or its object is switched off, and
// OnDestroy when it goes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() : Object(Kind::Component) {}
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  // A disabled component gets no Update and no LateUpdate; its routines go on.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, alive, and on an object active in the hierarchy. Read from the component alone:
  // the frame loop asks it of every component it visits.
  bool isActiveAndEnabled() const { return enabled_ && objectActive_ && alive(); }

  // The per-frame hooks found so far to be left empty (the frame loop skips them).
  enum : unsigned char { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4 };
  unsigned char emptyHooks() const { return noHooks_; }

  template <typename T> T* GetComponent() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent() const;

  // Routines started here belong to this component's object.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty per-frame hooks note on their first call that the frame loop need not call them
  // again (most components have none of their own), so an override never calls these.
  virtual void FixedUpdate() { noHooks_ |= kNoFixedUpdate; }
  virtual void Update() { noHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { noHooks_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // The registered type name (templates name components by it); empty for unregistered types.
  virtual const char* typeName() const { return ""; }

 private:
  friend class GameObject;
  friend class World;
  friend class UIRoles;
  GameObject* gameObject_ = nullptr;
  // The object's activeInHierarchy(), copied whenever it changes (GameObject::SetActiveFlag)
  // and when the component joins an object; false while it has none.
  bool objectActive_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  unsigned char noHooks_ = 0;  // the per-frame hooks this component leaves empty
  size_t registryIndex_ = 0;
  // What the UI passes look for on this component's type (UIRoles::Of), once asked; a
  // component's type never changes once it is made. kRolesUnknown until then.
  static constexpr uint32_t kRolesUnknown = ~uint32_t(0);
  mutable uint32_t uiRoles_ = kRolesUnknown;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T> T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
}  // namespace engine
