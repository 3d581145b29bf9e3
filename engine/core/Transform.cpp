/*
 * Works out world values by walking up the parent chain, and moves objects between child lists and
 * root lists. No world matrix is stored here: a query multiplies the local matrices again, and
 * caches can compare version() to see whether they are stale. Changes to the local values or the
 * hierarchy therefore end in Touch, which moves a clock shared by all transforms and then calls
 * the subclass hook. Re-parenting hands over the object's unique_ptr, so it reads world values
 * first and reports activation last.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t g_transformClock = 1;
}

void Transform::Touch() {
  localVersion_ = ++g_transformClock;
  OnTransformChanged();
}

uint64_t Transform::changeClock() {
  return g_transformClock;
}

uint64_t Transform::version() const {
  if (chainVersionAt_ == g_transformClock) return chainVersion_;
  uint64_t v = localVersion_;
  // Clock values only grow, so the maximum is the latest change in the chain: a child touched at 5
  // under a parent touched at 7 has version 7. The recursion fills the ancestors' cached answers
  // too.
  if (const Transform* p = parent()) v = std::max(v, p->version());
  chainVersion_ = v;
  chainVersionAt_ = g_transformClock;
  return v;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotationZ(float degrees) {
  localRotationZ_ = degrees;
  Touch();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

Affine2D Transform::localMatrix() const {
  return Affine2D::TRS({localPosition_.x, localPosition_.y}, localRotationZ_,
                       {localScale_.x, localScale_.y});
}

Affine2D Transform::localToWorld() const {
  Affine2D m = localMatrix();
  // Each parent goes on the left, so a point passes through the innermost transform first.
  for (const Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

// z is a plain sum, untouched by scale or rotation: local z 2 under a parent at z 3 with scale 10
// gives 5.
Vector3 Transform::position() const {
  float z = 0;
  for (const Transform* t = this; t; t = t->parent()) z += t->localPosition_.z;
  Vector2 p = localToWorld().Apply({0, 0});
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 p) {
  Transform* par = parent();
  if (!par) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(par->InverseTransformPoint(p));
}

// The sum is not wrapped: 350 under 20 gives 370.
float Transform::rotationZ() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent()) r += t->localRotationZ_;
  return r;
}

void Transform::SetRotationZ(float degrees) {
  Transform* par = parent();
  SetLocalRotationZ(par ? degrees - par->rotationZ() : degrees);
}

// Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale it can
// differ from what localToWorld() does.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector2 p = localToWorld().Apply({local.x, local.y});
  return {p.x, p.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector2 p = worldToLocal().Apply({world.x, world.y});
  return {p.x, p.y, world.z - position().z};
}

Vector3 Transform::TransformVector(Vector3 local) const {
  Vector2 v = localToWorld().ApplyVector({local.x, local.y});
  return {v.x, v.y, local.z};
}

Transform* Transform::parent() const {
  GameObject* go = gameObject();
  return go && go->parent_ ? go->parent_->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go) return;
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  // Also catches a root asked to become a root, as both sides are null. Nothing is touched in that
  // case.
  if (target == go->parent_) return;
  // A cycle would leave the subtree owning itself and make the walks up the parents endless.
  for (GameObject* g = target; g; g = g->parent_) {
    if (g == go) {
      Log::Error("SetParent: an object cannot become a child of itself or of its descendant: " +
                 go->name());
      return;
    }
  }
  // Must be read before go->parent_ changes, since these walk the current chain.
  Vector3 worldPos = position();
  float worldRot = rotationZ();
  Vector3 worldScale = lossyScale();

  // Take ownership out of the old place.
  std::unique_ptr<GameObject> owned;
  int slot = 0;
  if (go->parent_) {
    owned = go->parent_->DetachChild(go, false);
    // The slot is read from the topmost object, and this needs go->parent_ to still name the old
    // parent. A child that becomes a root thus stays in its old root's slot, and so keeps
    // surviving scene loads if that was slot 1.
    const GameObject* r = go->parent_;
    while (r->parent_) r = r->parent_;
    slot = r->sceneSlot_;
  } else {
    slot = go->sceneSlot_;
    owned = World::TakeRoot(go, false);
  }
  if (!owned) return;

  go->parent_ = target;
  if (target) {
    target->AttachChild(std::move(owned));
  } else {
    go->sceneSlot_ = slot;
    World::AddRoot(slot, std::move(owned));
  }

  if (worldPositionStays) {
    // Solves for local values that give the old world ones: world rotation 90 under a parent at 30
    // becomes 60, world scale 6 under 2 becomes 3. A parent scale of about zero can't be divided
    // by, so the world scale is stored as it is. The fields are written directly because one Touch
    // below covers them all.
    if (newParent) {
      localPosition_ = newParent->InverseTransformPoint(worldPos);
      localRotationZ_ = worldRot - newParent->rotationZ();
      Vector3 ps = newParent->lossyScale();
      auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
      localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotationZ_ = worldRot;
      localScale_ = worldScale;
    }
  }
  Touch();
  // Active in the hierarchy means its own flag is on and the new parent, if there is one, is
  // active too. This comes after attaching, so the new parent is already in place when the change
  // is reported.
  bool nowActive = go->activeSelf_ && (!target || target->activeInHierarchy_);
  if (nowActive != go->activeInHierarchy_) World::ActivationChanged(go, nowActive);
}

int Transform::childCount() const {
  GameObject* go = gameObject();
  return go ? int(go->children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
  GameObject* go = gameObject();
  if (!go) return nullptr;
  const auto& children = go->children();
  if (index < 0 || index >= int(children.size())) return nullptr;
  return children[size_t(index)]->transform();
}

// Each name is matched against direct children only, and the first live match is taken without
// going back: if two children are called "a" and only the second has "b", "a/b" gives null. Empty
// parts are skipped, so "a//b" equals "a/b", and a path with no names gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (cur && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (GameObject* child : cur->gameObject()->children())
      if (child->alive() && child->name() == part) {
        next = child->transform();
        break;
      }
    cur = next;
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  if (!go) return 0;
  if (go->parent_) {
    go->parent_->children();  // closes any gaps, so the index counts siblings only
    return int(go->parent_->OrderIndexOf(go));
  }
  auto& roots = World::Roots(go->sceneSlot_);
  // The stored index is only a hint, checked against the list before use; a full search follows
  // when it doesn't match.
  size_t i = go->ownedIndex_;
  if (i < roots.size() && roots[i].get() == go) return int(i);
  for (i = 0; i < roots.size(); ++i)
    if (roots[i].get() == go) return int(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  if (!go) return;
  if (GameObject* p = go->parent_) {
    auto& order = p->childOrder_;
    // Gaps don't count as siblings: 5 entries with 1 gap are 4 children, so index 3 or above means
    // the end.
    if (index >= int(order.size() - p->childHoles_) - 1) {
      // To the end: the old place is left empty, as a destroyed child's is, and closed up with
      // the other gaps on the next read of the list, so the siblings keep their places.
      const size_t from = p->OrderIndexOf(go);
      if (from + 1 < order.size()) {
        order[from] = nullptr;
        ++p->childHoles_;
        go->orderIndex_ = order.size();
        order.push_back(go);
        // Limits the gaps left by repeated moves to the end; waiting until they outnumber the
        // children keeps the average cost of a move low.
        if (p->childHoles_ > 32 && p->childHoles_ * 2 > order.size()) p->CompactChildren();
      }
      Touch();
      return;
    }
    p->children();  // closes any gaps
    const size_t from = p->OrderIndexOf(go);
    if (from < order.size()) {
      // Only the places between the old and the new one change.
      const size_t to = size_t(std::clamp(index, 0, int(order.size()) - 1));
      // Moving from 1 to 3 turns A B C D into A C D B; the other branch does the reverse.
      if (from < to)
        std::rotate(order.begin() + long(from), order.begin() + long(from) + 1,
                    order.begin() + long(to) + 1);
      else if (to < from)
        std::rotate(order.begin() + long(to), order.begin() + long(from),
                    order.begin() + long(from) + 1);
      for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) order[i]->orderIndex_ = i;
    }
  } else {
    auto& roots = World::Roots(go->sceneSlot_);
    for (auto it = roots.begin(); it != roots.end(); ++it)
      if (it->get() == go) {
        // The pointer is moved out first, or erase would destroy the object. The index is then
        // clamped to the shortened list, whose size means the end.
        auto owned = std::move(*it);
        roots.erase(it);
        index = std::clamp(index, 0, int(roots.size()));
        roots.insert(roots.begin() + index, std::move(owned));
        for (size_t i = 0; i < roots.size(); ++i) roots[i]->ownedIndex_ = i;
        break;
      }
  }
  Touch();
}

void Transform::SetAsLastSibling() {
  // Far above a real child count, so it lands at the end for children and roots alike.
  SetSiblingIndex(1 << 30);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

// Copies only the local values; parent and sibling order stay.
void Transform::CopyFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotationZ_ = other.localRotationZ_;
  localScale_ = other.localScale_;
  Touch();
}

}  // namespace engine
