/*
 * Turns anchors, pivot, size delta and the parent's rectangle into a local position and a size.
 * The setters store their value and call Relayout, which goes through ApplyLayout; that moves this
 * node, then lays out the children if the size differs from the one they were last laid out
 * against. Changes made through the base Transform arrive in OnTransformChanged, which compares
 * the local position with lastLocal_ to tell a direct move from a change of rotation, scale or
 * parent. Sizes are worked out on demand, so a stretched rectangle asks its parent, and so on up
 * to a fixed-size ancestor.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
// Each axis has its own factor, and nothing is clamped: a pivot outside 0..1 extrapolates beyond
// the anchors.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

// The two exact type matches settle the common cases without walking the class hierarchy; a
// dynamic_cast is left for other subclasses of Transform.
RectTransform* RectTransform::Of(Transform* t) {
  if (!t) return nullptr;
  const std::type_info& type = typeid(*t);
  if (type == typeid(RectTransform)) return static_cast<RectTransform*>(t);
  if (type == typeid(Transform)) return nullptr;
  return dynamic_cast<RectTransform*>(t);
}

const RectTransform* RectTransform::Of(const Transform* t) {
  return Of(const_cast<Transform*>(t));
}

RectTransform* RectTransform::parentRectTransform() const {
  return Of(parent());
}

Rect RectTransform::parentRect() const {
  const RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect{};
}

// With a parent 800 wide, anchors 0 and 1 and a delta of -20, the width is 800 * 1 - 20 = 780.
Vector2 RectTransform::SizeFor(const Rect& parent) const {
  return Mul({parent.width, parent.height}, anchorMax_ - anchorMin_) + sizeDelta_;
}

// With a parent rectangle from x = -400, 800 wide, anchors 0.25 and 0.75 and pivot 0, the
// reference is -400 + 800 * 0.25 = -200.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 anchor = Lerp2(anchorMin_, anchorMax_, pivot_);
  return Vector2{parent.x, parent.y} + Mul({parent.width, parent.height}, anchor);
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_;
  // Only stretched anchors need the parent's size; a fixed-size rectangle is its size delta.
  if (anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y) size = SizeFor(parentRect());
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(Vector2 out[4]) const {
  Rect r = rect();
  out[0] = {r.x, r.y};
  out[1] = {r.xMax(), r.y};
  out[2] = {r.xMax(), r.yMax()};
  out[3] = {r.x, r.yMax()};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  Affine2D m = localToWorld();
  float z = position().z;
  // Clockwise from the bottom-left, whereas GetLocalCorners runs counter-clockwise: entries 1 and
  // 3 are swapped between the two.
  const Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  for (int i = 0; i < 4; ++i) {
    Vector2 w = m.Apply(local[i]);
    out[i] = {w.x, w.y, z};
  }
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  Affine2D m = localToWorld();
  // A zero determinant (a scale of 0 on one axis, say) has no inverse, and a flattened rectangle
  // contains no point.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  return rect().Contains(m.Inverse().Apply(world));
}

void RectTransform::ApplyLayout(const Rect& parent) {
  Vector2 want = AnchorReference(parent) + anchoredPosition_;
  if (want.x != localPosition_.x || want.y != localPosition_.y) {
    localPosition_.x = want.x;
    localPosition_.y = want.y;
    // lastLocal_ still holds the old position here, so without the flag OnTransformChanged would
    // take this move for one made from outside and rewrite the anchored position.
    applyingLayout_ = true;
    Touch();
    applyingLayout_ = false;
  }
  lastLocal_ = want;
  Vector2 size = SizeFor(parent);
  // laidOut_ forces the first pass even for a size of zero, which equals the initial lastSize_. A
  // mere move skips the children, because their positions are relative to this rectangle.
  if (!laidOut_ || size != lastSize_) {
    laidOut_ = true;
    lastSize_ = size;
    LayoutChildren();
  }
}

void RectTransform::LayoutChildren() {
  GameObject* go = gameObject();
  if (!go) return;
  Rect mine = rect();
  for (GameObject* child : go->children())
    if (RectTransform* rt = Of(child->transform())) rt->ApplyLayout(mine);
}

void RectTransform::Relayout() {
  ApplyLayout(parentRect());
}

void RectTransform::UpdateLayoutFromParent() {
  Relayout();
}

void RectTransform::OnTransformChanged() {
  if (applyingLayout_) return;
  Vector2 local{localPosition_.x, localPosition_.y};
  if (local != lastLocal_) {
    // The local position was set directly: the anchored position moves with it.
    Rect parent = parentRect();
    // The layout formula solved for the anchored position: a local position of (130, 40) against a
    // reference of (100, 50) gives (30, -10).
    anchoredPosition_ = local - AnchorReference(parent);
    ApplyLayout(parent);  // the size may follow a new parent
    return;
  }
  // Rotation, scale, sibling order or a new parent: the anchored position stays, and the
  // local position follows the (maybe new) parent rectangle.
  Relayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  Relayout();
  // The rectangle moved around the pivot even when its size did not change.
  LayoutChildren();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  Relayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Relayout();
}

// With a parent 800 wide and anchors 0.25 and 0.75, asking for 500 stores a delta of 500 - 400 =
// 100. An axis other than 0 counts as y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect p = parentRect();
  Vector2 d = sizeDelta_;
  if (axis == 0)
    d.x = size - p.width * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - p.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {-(left + right), -(bottom + top)};
  // Insets of 10 left and 30 right with pivot 0.5 give a size delta of -40 and an anchored x of 10
  // - 20 = -10. In a parent from -400 to 400 that spans -390 to 370.
  anchoredPosition_ = {left - pivot_.x * (left + right), bottom - pivot_.y * (bottom + top)};
  Relayout();
}

void RectTransform::SetRootSize(Vector2 size) {
  Rect p = parentRect();
  // Taking off the share the anchors contribute makes the final size equal `size` whatever the
  // anchors are.
  SetSizeDelta(size - Mul({p.width, p.height}, anchorMax_ - anchorMin_));
}

}  // namespace engine
