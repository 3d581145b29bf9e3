/*
 * Resolves the skeleton anew on each Follow, looks the bone up by name and copies its world
 * position, and if asked its z rotation, onto the object's transform.
 */
#include "engine/anim/BoneFollower.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Skeleton* BoneFollower::skeleton() const {
  if (Skeleton* s = skeleton_.get()) return s;
  return gameObject() ? gameObject()->GetComponentInParent<Skeleton>() : nullptr;
}

void BoneFollower::Follow() {
  Skeleton* sk = skeleton();
  if (!sk || boneName_.empty() || !sk->data()) return;
  const SkeletonBone* bone = sk->FindBone(boneName_);
  if (!bone) {
    if (!warned_)
      Log::Warning("BoneFollower on \"" + gameObject()->path() + "\": skeleton \"" +
                   sk->skeletonPath() + "\" has no bone \"" + boneName_ + "\"");
    // Set on the first miss so a wrong name doesn't log every frame; SetBoneName clears it.
    warned_ = true;
    return;
  }
  Vector3 p = sk->BoneWorldPosition(*bone);
  if (keepZ) p.z = transform()->position().z;
  transform()->SetPosition(p);
  if (followRotation) transform()->SetRotationZ(sk->BoneWorldRotation(*bone));
}

}  // namespace engine
