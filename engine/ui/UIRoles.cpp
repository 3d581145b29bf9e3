#include "engine/ui/UIRoles.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

uint32_t Classify(const Component* c) {
  uint32_t r = 0;
  if (dynamic_cast<const Graphic*>(c)) r |= UIRoles::kGraphic;
  if (dynamic_cast<const Canvas*>(c)) r |= UIRoles::kCanvas;
  if (dynamic_cast<const CanvasGroup*>(c)) r |= UIRoles::kCanvasGroup;
  if (dynamic_cast<const Mask*>(c)) r |= UIRoles::kMask;
  if (dynamic_cast<const RectMask2D*>(c)) r |= UIRoles::kRectMask2D;
  if (dynamic_cast<const ILayoutController*>(c)) r |= UIRoles::kLayoutController;
  if (dynamic_cast<const ILayoutSelfController*>(c)) r |= UIRoles::kLayoutSelfController;
  if (dynamic_cast<const ILayoutElement*>(c)) r |= UIRoles::kLayoutElement;
  if (dynamic_cast<const ILayoutIgnorer*>(c)) r |= UIRoles::kLayoutIgnorer;
  if (dynamic_cast<const IMeshModifier*>(c)) r |= UIRoles::kMeshModifier;
  return r;
}

// By the address of the dynamic type's type_info (one per type in a statically linked program).
std::unordered_map<const std::type_info*, uint32_t>& Cache() {
  static auto* cache = new std::unordered_map<const std::type_info*, uint32_t>();
  return *cache;
}

}  // namespace

uint32_t UIRoles::Of(const Component* c) {
  if (!c) return 0;
  const std::type_info* type = &typeid(*c);
  // Asked for every component of every drawn object every frame: the last answers by type are
  // kept in a small table in front of the map.
  struct Recent {
    const std::type_info* type = nullptr;
    uint32_t roles = 0;
  };
  static Recent recent[64];
  Recent& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
  if (slot.type == type) return slot.roles;
  auto& cache = Cache();
  auto it = cache.find(type);
  uint32_t r = 0;
  if (it != cache.end()) {
    r = it->second;
  } else {
    r = Classify(c);
    cache.emplace(type, r);
  }
  slot = {type, r};
  return r;
}

uint32_t UIRoles::OnEnabled(const GameObject* go) {
  uint32_t r = 0;
  if (!go) return r;
  for (Component* c : go->components())
    if (c->alive() && c->enabled()) r |= Of(c);
  return r;
}

Component* UIRoles::FirstEnabled(const GameObject* go, uint32_t role) {
  if (!go) return nullptr;
  for (Component* c : go->components())
    if (c->alive() && c->enabled() && (Of(c) & role)) return c;
  return nullptr;
}

}  // namespace engine
