#pragma once
// Keeps its object on a bone of a Skeleton: each LateUpdate the object's world position (and,
// with followRotation, its z rotation) is set from the bone's world transform. The skeleton is
// the one set, or else the nearest one on this object or above it. A bone name the skeleton
// lacks logs one warning and leaves the object where it is.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Skeleton;

class BoneFollower : public Component {
 public:
  const char* typeName() const override { return "BoneFollower"; }

  Skeleton* skeleton() const;
  void SetSkeleton(Skeleton* s) { skeleton_ = s; }
  const std::string& boneName() const { return boneName_; }
  void SetBoneName(std::string name) {
    boneName_ = std::move(name);
    warned_ = false;
  }
  bool followRotation = false;
  // Keep the object's own world z (true) or take the bone's (the skeleton object's z).
  bool keepZ = true;

  // Moves the object now (LateUpdate does it every frame).
  void Follow();
  void LateUpdate() override { Follow(); }

 private:
  Ref<Skeleton> skeleton_;
  std::string boneName_;
  bool warned_ = false;
};

}  // namespace engine
