/*
 * Builds and edits the object tree and looks objects up in it. A parent owns its children through
 * one list and keeps their order in another, and each child remembers its index in both. Detaching
 * can leave null gaps in these lists, which compaction closes later. Components are likewise owned
 * by one list and ordered by a second. Active state is cached on the object and copied to its
 * components, so that they can answer without asking it.
 */
#include "engine/core/GameObject.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name_ = std::move(name);
  GameObject* p = parent ? parent->gameObject() : nullptr;
  // A parent that is no longer alive is ignored and the new object becomes a root.
  if (p && !p->alive()) p = nullptr;
  go->parent_ = p;
  go->activeInHierarchy_ = !p || p->activeInHierarchy_;
  // Room for the transform and a few components: most objects never grow the lists.
  go->components_.reserve(4);
  go->componentOrder_.reserve(4);
  // The object joins the tree before its transform is added, because adding a component can run
  // Awake, which should find the parent and layer in place.
  if (p) {
    go->layer_ = p->layer_;
    p->AttachChild(std::move(owned));
  } else {
    World::AddRoot(0, std::move(owned));
  }
  auto transform = std::make_unique<Transform>();
  go->transform_ = transform.get();  // known: no type test in AddComponentObject
  go->AddComponentObject(std::move(transform));
  return go;
}

GameObject::~GameObject() = default;

// Covers this object and its components only; children are not visited.
void GameObject::SetActiveFlag(bool on) {
  activeInHierarchy_ = on;
  for (Component* c : componentOrder_) c->objectActive_ = on;
}

// `components` is a wanted total, while `children` counts those to come on top of the present
// ones.
void GameObject::ReserveCapacity(size_t components, size_t children) {
  if (components > components_.capacity()) components_.reserve(components);
  if (components > componentOrder_.capacity()) componentOrder_.reserve(components);
  ownedChildren_.reserve(ownedChildren_.size() + children);
  childOrder_.reserve(childOrder_.size() + children);
}

// Does not set the child's parent_; the caller does that.
void GameObject::AttachChild(std::unique_ptr<GameObject> child) {
  GameObject* c = child.get();
  c->ownedIndex_ = ownedChildren_.size();
  c->orderIndex_ = childOrder_.size();
  ownedChildren_.push_back(std::move(child));
  childOrder_.push_back(c);
}

// Turns [A, null, C] into [A, C] and C's index from 2 into 1. The two lists are closed up
// separately, as their gaps need not be at the same places.
void GameObject::CompactChildren() const {
  size_t n = 0;
  for (size_t i = 0; i < ownedChildren_.size(); ++i)
    if (ownedChildren_[i]) {
      ownedChildren_[i]->ownedIndex_ = n;
      if (n != i) ownedChildren_[n] = std::move(ownedChildren_[i]);
      ++n;
    }
  ownedChildren_.resize(n);
  n = 0;
  for (size_t i = 0; i < childOrder_.size(); ++i)
    if (GameObject* c = childOrder_[i]) {
      c->orderIndex_ = n;
      childOrder_[n++] = c;
    }
  childOrder_.resize(n);
  childHoles_ = 0;
}

// The remembered index is only a hint: it is checked first, and a mismatch falls back to a search.
// The list's size means not found.
size_t GameObject::OrderIndexOf(const GameObject* child) const {
  size_t i = child->orderIndex_;
  if (i < childOrder_.size() && childOrder_[i] == child) return i;
  for (i = 0; i < childOrder_.size(); ++i)
    if (childOrder_[i] == child) return i;
  return childOrder_.size();
}

// Hands ownership to the caller, or returns null if the child is not owned here. Leaving a hole
// avoids shifting and renumbering the siblings, which pays off when many go at once.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child, bool leaveHole) {
  // Gaps must be closed first, since the renumbering loops below dereference every entry they
  // pass.
  if (!leaveHole && childHoles_) CompactChildren();
  size_t owned = child->ownedIndex_;
  if (owned >= ownedChildren_.size() || ownedChildren_[owned].get() != child)
    for (owned = 0; owned < ownedChildren_.size(); ++owned)
      if (ownedChildren_[owned].get() == child) break;
  if (owned == ownedChildren_.size()) return nullptr;
  size_t order = OrderIndexOf(child);
  // The move leaves a null in the owned list, which is that list's gap when holes are allowed.
  std::unique_ptr<GameObject> out = std::move(ownedChildren_[owned]);
  if (leaveHole) {
    if (order < childOrder_.size()) childOrder_[order] = nullptr;
    // With 60 entries the 33rd gap triggers compaction (33 > 32 and 66 > 60); with 100 entries it
    // takes the 51st.
    ++childHoles_;
    // Gaps never pile up in a parent nobody reads: close them once they are half the list.
    if (childHoles_ > 32 && childHoles_ * 2 > childOrder_.size()) CompactChildren();
    return out;
  }
  ownedChildren_.erase(ownedChildren_.begin() + long(owned));
  for (size_t i = owned; i < ownedChildren_.size(); ++i) ownedChildren_[i]->ownedIndex_ = i;
  if (order < childOrder_.size()) {
    childOrder_.erase(childOrder_.begin() + long(order));
    for (size_t i = order; i < childOrder_.size(); ++i) childOrder_[i]->orderIndex_ = i;
  }
  return out;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  Transform* fresh = t.get();
  fresh->gameObject_ = this;
  fresh->objectActive_ = activeInHierarchy_;
  // Values are copied while the old transform still exists; it is destroyed just below.
  if (old) fresh->CopyFrom(*old);
  // The transform is always the first component.
  if (old) {
    for (size_t i = 0; i < componentOrder_.size(); ++i)
      if (componentOrder_[i] == old) componentOrder_.erase(componentOrder_.begin() + long(i));
    // Cleared so that code reached during the destruction does not find the dying transform
    // through this object.
    transform_ = nullptr;
    World::DestroyNow(old);
  }
  transform_ = fresh;
  components_.push_back(std::move(t));
  // Only this list carries the order, so the owning list may hold the new transform at its end.
  componentOrder_.insert(componentOrder_.begin(), fresh);
  World::RegisterComponent(fresh);
  if (activeInHierarchy_) {
    fresh->awoken_ = true;
    fresh->Awake();
    if (fresh->enabled_) {
      fresh->onEnabledCalled_ = true;
      fresh->OnEnable();
    }
  }
}

Component* GameObject::AddComponentObject(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* c = component.get();
  c->gameObject_ = this;
  c->objectActive_ = activeInHierarchy_;
  if (!transform_)
    if (auto* t = dynamic_cast<Transform*>(c)) transform_ = t;
  components_.push_back(std::move(component));
  componentOrder_.push_back(c);
  World::RegisterComponent(c);
  // On an inactive object the component is just registered; none of its hooks run here.
  if (activeInHierarchy_ && alive()) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed or disabled the component, or switched the object off, so all three
    // are checked again before OnEnable.
    if (c->alive() && c->enabled_ && activeInHierarchy_) {
      c->onEnabledCalled_ = true;
      c->OnEnable();
      World::QueueStart(c);
    }
  }
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only activeSelf_ changes: the object stays inactive in the hierarchy
  // and World is not told.
  bool nowActive = active && (!parent_ || parent_->activeInHierarchy_);
  if (nowActive != activeInHierarchy_) World::ActivationChanged(this, nowActive);
}

// Built from the leaf upwards, giving for example "Board/Row/Piece".
std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
  return p;
}

// The slot is read from the root alone, so a child answers as its root does.
bool GameObject::persistent() const {
  const GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return r->sceneSlot_ == 1;
}

namespace {
// Parents come before their children. An object that is skipped takes its whole subtree with it.
void Collect(GameObject* go, bool includeInactive, std::vector<GameObject*>& out) {
  if (!go->alive()) return;
  if (!includeInactive && !go->activeInHierarchy()) return;
  out.push_back(go);
  for (GameObject* c : go->children()) Collect(c, includeInactive, out);
}
}  // namespace

std::vector<GameObject*> GameObject::All(bool includeInactive) {
  std::vector<GameObject*> out;
  for (int slot = 0; slot < 2; ++slot)
    for (auto& root : World::Roots(slot)) Collect(root.get(), includeInactive, out);
  return out;
}

GameObject* GameObject::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  if (name.find('/') != std::string_view::npos) {
    size_t start = name.front() == '/' ? 1 : 0;
    // For "/Board/Row", start is 1 and slash is 6, giving root "Board" and rest "Row". For
    // "/Board" no second slash is found, so the rest is empty and the root itself is the answer.
    size_t slash = name.find('/', start);
    std::string_view rootName = name.substr(start, slash - start);
    std::string_view rest = slash == std::string_view::npos ? "" : name.substr(slash + 1);
    for (int slot = 0; slot < 2; ++slot)
      for (auto& root : World::Roots(slot)) {
        if (!root->alive() || !root->activeInHierarchy() || root->name() != rootName) continue;
        if (rest.empty()) return root.get();
        // Several roots may share a name, so a failed search below one goes on to the next.
        if (Transform* t = root->transform()->Find(rest))
          if (t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
    return nullptr;
  }
  // A plain name matches at any depth; the first active object in tree order wins, with slot 0
  // before slot 1.
  for (GameObject* go : All(false))
    if (go->name() == name) return go;
  return nullptr;
}

// Looking up an unknown name registers it, so a misspelt one gets a layer of its own.
int LayerMask::NameToLayer(std::string_view name) {
  static std::map<std::string, int, std::less<>> layers{
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
  auto it = layers.find(name);
  if (it != layers.end()) return it->second;
  // The five built-in names are discounted, so new ones get 8, 9 and so on up to 31; after that
  // the result is -1 and nothing is stored.
  int next = 8 + int(layers.size()) - 5;
  if (next > 31) return -1;
  layers.emplace(std::string(name), next);
  return next;
}

}  // namespace engine
