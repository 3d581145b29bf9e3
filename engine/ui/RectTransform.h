#pragma once
// A transform with a rectangle, laid out against its parent's rectangle by anchors and a pivot.
//
// The anchored position is the master value: the local position follows it whenever the
// parent's rectangle changes (the canvas lays its tree out every frame before drawing, and any
// read of `rect()` or `localPosition()` through the RectTransform API is current). Setting the
// local position directly moves the anchored position by the same amount.
//
//   local position = parent rect min + parent rect size * lerp(anchorMin, anchorMax, pivot)
//                    + anchored position
//   rect size      = parent rect size * (anchorMax - anchorMin) + sizeDelta
//   rect           = (-pivot * size, size), in local units around the pivot

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  const char* typeName() const override { return "RectTransform"; }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Sets the size along one axis (0 x, 1 y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Stretch to fill the parent with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rectangle in local units (relative to the pivot).
  Rect rect() const;
  Vector2 size() const {
    Rect r = rect();
    return {r.width, r.height};
  }
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // Whether a world point lies inside the rectangle (any rotation).
  bool ContainsWorldPoint(Vector2 world) const;

  // Recomputes the local position and the size from the parent's rectangle (the canvas calls
  // it for its whole tree each frame; cheap when nothing changed).
  void UpdateLayoutFromParent();
  // The parent's rectangle in the parent's local space, or an empty one without a
  // RectTransform parent (a canvas root sets its own rectangle).
  Rect parentRect() const;

  // A canvas root sets its size directly (screen / scale).
  void SetRootSize(Vector2 size);

  // The RectTransform of the parent object, or null.
  RectTransform* parentRectTransform() const;
  // `t` as a RectTransform, or null (cheaper than a dynamic_cast; the UI asks this a lot).
  static RectTransform* Of(Transform* t);
  static const RectTransform* Of(const Transform* t);
  // The rectangle's local-space corners: bottom-left, bottom-right, top-right, top-left.
  void GetLocalCorners(Vector2 out[4]) const;

  // Lays this rectangle out against `parent` (the parent's rect), and its children when its
  // own rectangle changed. Internal to the UI (canvas passes and layout groups).
  void ApplyLayout(const Rect& parent);

 protected:
  void OnTransformChanged() override;

 private:
  Vector2 AnchorReference(const Rect& parent) const;
  Vector2 SizeFor(const Rect& parent) const;
  void Relayout();  // against the current parent, then the children
  void LayoutChildren();
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
  bool applyingLayout_ = false;
  bool laidOut_ = false;     // lastSize_ holds a value
  Vector2 lastLocal_{0, 0};  // the local position last applied or seen
  Vector2 lastSize_{0, 0};   // the size last applied (children were laid out against it)
};

}  // namespace engine
