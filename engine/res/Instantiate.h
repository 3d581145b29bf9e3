#pragma once
// Builds objects from templates, and copies live objects.
//
// The tree is built with its root inactive, so no hook runs while it is incomplete: first
// every object with its name, flags and transform, then every component, then every
// component's properties (so references to any node or component of the tree resolve). Last,
// the root takes its "active" flag: if it ends up active in the hierarchy, Awake and OnEnable
// run through the whole tree, parent first, every property already in place.
//
// A component type that is not registered logs one error naming the template, the node and
// the type, and that component is left out; the rest of the tree is built. A nested template
// that is missing (or includes itself) logs one error and its node is built from its own keys.
//
// A template's first build also writes its steps down (engine/res/TemplatePlan.h), with the
// types looked up and the transform values read, and the next builds follow them.
//
// The copy keeps the original's names (no suffix), active flags, transforms, and the
// properties of every registered component; components of unregistered types are left out
// with one error per type.

#include <memory>

namespace engine {

class GameObject;
class Template;
class Transform;

// Returns the new root, under `parent` (or at the root of the current scene).
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Template>& t, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

}  // namespace engine
