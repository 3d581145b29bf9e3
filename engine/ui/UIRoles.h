#pragma once
// What the UI passes look for on an object, answered without a dynamic_cast per component:
// each component type's roles are worked out once, on the first component of that type seen,
// and kept by its type; each component keeps its own answer once asked. Canvas walks, layout,
// clipping and pointer queries run over every UI object every frame, so this keeps them cheap.

#include <cstdint>

namespace engine {

class Component;
class GameObject;

class UIRoles {
 public:
  enum : uint32_t {
    kGraphic = 1u << 0,
    kCanvas = 1u << 1,
    kCanvasGroup = 1u << 2,
    kMask = 1u << 3,
    kRectMask2D = 1u << 4,
    kLayoutController = 1u << 5,
    kLayoutSelfController = 1u << 6,
    kLayoutElement = 1u << 7,
    kLayoutIgnorer = 1u << 8,
    kMeshModifier = 1u << 9,
    kClipper = kMask | kRectMask2D,
  };

  // The roles of a component's type (kept on the component once asked).
  static uint32_t Of(const Component* c);
  // The roles of the live, enabled components on an object, together.
  static uint32_t OnEnabled(const GameObject* go);
  // The first live, enabled component on `go` with role `role` (null when none).
  static Component* FirstEnabled(const GameObject* go, uint32_t role);

 private:
  // By the type, for a component not asked before.
  static uint32_t OfType(const Component* c);
};

}  // namespace engine
