#pragma once
// The two rules by which the long-lived objects of the start scene exist once for the run.
// Each persistent component applies one of them when it is created (Awake), on the root object
// that carries it.
//
// Rule A, one survivor: with the static field empty, the object survives every later scene
// change and stores itself in the field; with another object in the field, this copy destroys
// its own object (gone at the end of the frame) and registers nothing; with this same object
// in the field, nothing happens.
//
// Rule B, first one wins: with the field empty, the object stores itself and survives scene
// changes; with the field set, nothing happens, so a later copy lives and dies with its own
// scene. (Rule B objects also store themselves again, without any test, on their first frame.)

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// Returns true when `self` is the survivor (it stands in the field).
template <typename T>
bool ApplyRuleA(T* self, engine::Ref<T>& field) {
  if (!field) {
    engine::Scenes::DontDestroyOnLoad(self->gameObject());
    field = self;
    return true;
  }
  if (field.get() != self) {
    engine::Destroy(self->gameObject());
    return false;
  }
  return true;
}

// Returns true when `self` took the empty field.
template <typename T>
bool ApplyRuleB(T* self, engine::Ref<T>& field) {
  if (field) return false;
  field = self;
  engine::Scenes::DontDestroyOnLoad(self->gameObject());
  return true;
}
