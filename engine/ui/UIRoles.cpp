/*
 * Answers which UI roles a component has as a set of bits, with two stores in front of the
 * dynamic_casts. Of reads the component's own uiRoles_, then OfType reads a table keyed by type,
 * and Classify runs when that table has no entry. OnEnabled and FirstEnabled go through Of for
 * each live, enabled component.
 */
#include "engine/ui/UIRoles.h"

#include <cstdint>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/TypeTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

uint32_t Classify(const Component* c) {
  // Bits add up, since one type can have several roles; 0 is a valid answer that gets stored like
  // the others.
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

// By the address of the dynamic type's type_info: asked for every component of every walk.
TypeTable<uint32_t>& Cache() {
  // Never deleted, so lookups still work while other statics are destroyed at exit.
  static auto* cache = new TypeTable<uint32_t>();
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
  // Needs a non-null, fully built component: inside a base constructor typeid names the base, and
  // Of would keep that answer.
  const std::type_info* type = &typeid(*c);
  TypeTable<uint32_t>& cache = Cache();
  if (const uint32_t* roles = cache.Find(type)) return *roles;
  return cache.At(type) = Classify(c);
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
  // A combined role such as kClipper matches a component that has either bit.
  for (Component* c : go->components())
    if (c->alive() && c->enabled() && (Of(c) & role)) return c;
  return nullptr;
}

}  // namespace engine
