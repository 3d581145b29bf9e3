#pragma once
// Position, z rotation and scale of a GameObject relative to its parent, and the hierarchy.
// The engine is 2D: rotation is about z only; z positions add up through the hierarchy and
// serve as a depth hint.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;

  // Local values.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Vector3 localEulerAngles() const { return {0, 0, localRotationZ_}; }
  float localRotationZ() const { return localRotationZ_; }
  void SetLocalRotationZ(float degrees);
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotationZ(e.z); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  // World values.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  float rotationZ() const;  // world z rotation in degrees
  void SetRotationZ(float degrees);
  Vector3 lossyScale() const;

  Affine2D localMatrix() const;
  Affine2D localToWorld() const;
  Affine2D worldToLocal() const { return localToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformVector(Vector3 local) const;

  // Hierarchy.
  Transform* parent() const;
  // Re-parents; with `worldPositionStays` the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // Child by name, or by path of names ("bgImage/QuitButton/QuitText"); inactive ones too.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;

  // Bumped whenever this transform or an ancestor changes; caches compare it.
  uint64_t version() const;
  // Moves on with every change to any transform: while it stands still, no version (and no
  // world matrix) has changed anywhere.
  static uint64_t changeClock();

 protected:
  // RectTransform hooks layout onto these.
  virtual void OnTransformChanged() {}
  friend class GameObject;
  void CopyFrom(const Transform& other);
  void Touch();

  Vector3 localPosition_{0, 0, 0};
  float localRotationZ_ = 0;
  Vector3 localScale_{1, 1, 1};
  uint64_t localVersion_ = 1;
  // version() as last worked out, and the change clock then: the whole chain's answer holds
  // until any transform changes (a reparent moves the clock too), so the children of one
  // parent walk it once between changes.
  mutable uint64_t chainVersion_ = 0;
  mutable uint64_t chainVersionAt_ = ~uint64_t(0);  // never a clock value: not worked out yet
};

}  // namespace engine
