#include "engine/ui/UIRoles.h"

#include <array>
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

// By the address of the dynamic type's type_info (one per type in a statically linked program):
// a small open table in front (asked for every component of every walk, so no division and no
// node to chase), the map behind it for types beyond its room.
struct RoleCache {
  static constexpr size_t kSlots = 512;  // a power of two, well above the game's component types
  struct Slot {
    const std::type_info* type = nullptr;
    uint32_t roles = 0;
  };
  std::array<Slot, kSlots> slots{};
  size_t used = 0;
  std::unordered_map<const std::type_info*, uint32_t> more;

  static size_t Home(const std::type_info* type) {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(type)) * 0x9e3779b97f4a7c15ull) >> 55) &
           (kSlots - 1);
  }
};

RoleCache& Cache() {
  static auto* cache = new RoleCache();
  return *cache;
}

}  // namespace

uint32_t UIRoles::Of(const Component* c) {
  if (!c) return 0;
  if (c->uiRoles_ != Component::kRolesUnknown) return c->uiRoles_;
  c->uiRoles_ = OfType(c);
  return c->uiRoles_;
}

uint32_t UIRoles::OfType(const Component* c) {
  const std::type_info* type = &typeid(*c);
  RoleCache& cache = Cache();
  for (size_t i = RoleCache::Home(type);; i = (i + 1) & (RoleCache::kSlots - 1)) {
    RoleCache::Slot& slot = cache.slots[i];
    if (slot.type == type) return slot.roles;
    if (slot.type) continue;
    // Not in the table: at most half full, so an empty slot always ends the probe.
    if (auto it = cache.more.find(type); it != cache.more.end()) return it->second;
    const uint32_t r = Classify(c);
    if (cache.used * 2 < RoleCache::kSlots) {
      slot = {type, r};
      ++cache.used;
    } else {
      cache.more.emplace(type, r);
    }
    return r;
  }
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
