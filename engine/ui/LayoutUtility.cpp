#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoles.h"

namespace engine {
namespace {

template <typename F>
float Property(const RectTransform* rt, F get, float fallback) {
  if (!rt || !rt->gameObject()) return fallback;
  float value = fallback;
  int best = -1 << 30;
  for (Component* c : rt->gameObject()->components()) {
    if (!c->alive() || !c->enabled() || !(UIRoles::Of(c) & UIRoles::kLayoutElement)) continue;
    auto* e = dynamic_cast<const ILayoutElement*>(c);
    if (!e) continue;
    float v = get(*e);
    if (v < 0) continue;
    int priority = e->layoutPriority();
    if (priority > best) {
      best = priority;
      value = v;
    } else if (priority == best && v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
  return axis == 0 ? Property(
                         rt, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : Property(
                         rt, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
  float pref = axis == 0 ? Property(
                               rt, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                         : Property(
                               rt, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
  return axis == 0 ? Property(
                         rt, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : Property(
                         rt, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
  if (!rt || !rt->gameObject()) return false;
  for (Component* c : rt->gameObject()->components()) {
    if (!c->alive() || !c->enabled() || !(UIRoles::Of(c) & UIRoles::kLayoutIgnorer)) continue;
    if (auto* i = dynamic_cast<const ILayoutIgnorer*>(c); i && i->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace engine
