#pragma once
// Makes objects from templates at any moment of a frame. A template whose root names its own
// transform type replaces the transform that object creation made; done under an active
// parent in the middle of a frame, the replaced transform would still wait for its first frame
// after it is gone. So the object is built under a hidden holder of the current scene (nothing
// wakes there) and then moved to its place, where it wakes.

#include <memory>

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

class TemplateSpawner {
 public:
  static constexpr const char* kHolderName = "TemplateSpawnerHolder";

  // The new root under `parent` (null: a root of the current scene), keeping its world position
  // (from the template's values at the origin) when `worldPositionStays`, else its local values.
  static engine::GameObject* Spawn(const std::shared_ptr<const engine::Template>& tpl,
                                   engine::Transform* parent, bool worldPositionStays);
};
