#pragma once
// Fades and gates a UI subtree: alpha multiplies down the tree; a group that does not block
// raycasts (or is not interactable) keeps pointer events from its subtree.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  const char* typeName() const override { return "CanvasGroup"; }
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // The combined values for an object: product of alphas and AND of the flags of the enabled
  // groups on it and its ancestors (stopping at a group that ignores its parents).
  struct Effective {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effective For(const GameObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
