#pragma once
// A named node of the scene graph: an active flag, a Transform, components and children.
// The scene owns its objects; code holds raw pointers only for the frame at hand and Refs for
// anything longer.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;

class GameObject : public Object {
 public:
  // Creates an active object at the root of the current scene, or under `parent`.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Same, with a transform of type T (a RectTransform for UI nodes).
  template <typename T>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  // The first active object with that name (or path "a/b/c" from a root), in scene order.
  static GameObject* Find(std::string_view name);
  // Every object in every loaded scene, in hierarchy order (for tools and tests).
  static std::vector<GameObject*> All(bool includeInactive = true);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const {
    if (childHoles_) CompactChildren();
    return childOrder_;
  }
  // Path of names from the root ("Canvas/Panel/Button").
  std::string path() const;
  // Whether this object's root survives scene loads.
  bool persistent() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<Component*>& components() const { return componentOrder_; }

  // Adds an already constructed component (templates build components by type name).
  Component* AddComponentObject(std::unique_ptr<Component> component);

  // Makes room for `components` components (the transform included) and `children` children
  // without growing the lists one by one (templates know their sizes).
  void ReserveCapacity(size_t components, size_t children);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class Scenes;
  GameObject() : Object(Kind::GameObject) {}
  void ReplaceTransform(std::unique_ptr<Transform> t);
  // Sets activeInHierarchy and the copy each of its components keeps.
  void SetActiveFlag(bool on);

  // Children lists. A child taken out during a batch of destroys leaves an empty slot in both
  // lists (no shifting of the siblings after it); every read of the lists closes the gaps first.
  void AttachChild(std::unique_ptr<GameObject> child);
  std::unique_ptr<GameObject> DetachChild(GameObject* child, bool leaveHole);
  void CompactChildren() const;
  // The child's place in childOrder_, found by its hint (exact unless the lists were reordered
  // since) or by a search.
  size_t OrderIndexOf(const GameObject* child) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  int sceneSlot_ = 0;  // for roots: 0 current scene, 1 persistent
  // Hints: this object's place in its parent's ownedChildren_ (or its scene slot's roots) and
  // in its parent's childOrder_. Checked before use; a stale hint costs a search.
  size_t ownedIndex_ = 0;
  size_t orderIndex_ = 0;

  template <typename T>
  using PoolVector = std::vector<T, BlockPool::Allocator<T>>;
  PoolVector<std::unique_ptr<Component>> components_;
  std::vector<Component*> componentOrder_;
  // Both may hold empty slots until the next read (childHoles_ counts those of childOrder_;
  // ownedChildren_ has at most as many); see DetachChild and Transform::SetSiblingIndex.
  mutable PoolVector<std::unique_ptr<GameObject>> ownedChildren_;
  mutable std::vector<GameObject*> childOrder_;
  mutable size_t childHoles_ = 0;
};

// Layers by name: "Default" 0, "UI" 5; other names get the next free number.
struct LayerMask {
  static int NameToLayer(std::string_view name);
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

template <typename T>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  GameObject* go = Create(std::move(name), parent);
  if constexpr (!std::is_same_v<T, Transform>) go->ReplaceTransform(std::make_unique<T>());
  return go;
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  if constexpr (std::is_base_of_v<Transform, T>) {
    static_assert(sizeof...(Args) == 0);
    ReplaceTransform(std::make_unique<T>());
    return static_cast<T*>(transform_);
  } else {
    return static_cast<T*>(AddComponentObject(std::make_unique<T>(std::forward<Args>(args)...)));
  }
}

namespace detail {

// `c` as a T, or null: dynamic_cast, with the answer remembered for the last few dynamic types
// seen (a type test walks the class hierarchy every time; for one dynamic type it never
// changes). Types derived from Component without virtual bases take this path; others (a
// cross-cast to an interface) are tested every time.
template <typename T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>) {
    struct Seen {
      const std::type_info* type;
      bool is;
    };
    static Seen seen[8];
    static unsigned next = 0;
    const std::type_info* type = &typeid(*c);
    for (const Seen& s : seen) {
      if (!s.type) break;
      if (s.type == type) return s.is ? static_cast<T*>(c) : nullptr;
    }
    T* t = dynamic_cast<T*>(c);
    seen[next++ % 8] = {type, t != nullptr};
    return t;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace detail

template <typename T>
T* GameObject::GetComponent() const {
  for (Component* c : componentOrder_)
    if (c->alive())
      if (auto* t = detail::ComponentAs<T>(c)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (Component* c : componentOrder_)
    if (c->alive())
      if (auto* t = detail::ComponentAs<T>(c)) out.push_back(t);
  return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* child : children())
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (GameObject* child : children())
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
