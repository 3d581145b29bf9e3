#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoles.h"

namespace engine {
namespace {

bool HasController(const GameObject* go) {
  return UIRoles::OnEnabled(go) & UIRoles::kLayoutController;
}

void Walk(GameObject* go, const Rect& parent, std::vector<GameObject*>* controllers) {
  RectTransform* rt = RectTransform::Of(go->transform());
  Rect mine = parent;
  if (rt) {
    rt->ApplyLayout(parent);
    mine = rt->rect();
  } else {
    mine = Rect{};
  }
  if (controllers && HasController(go)) controllers->push_back(go);
  for (GameObject* child : go->children())
    if (child->alive() && child->activeInHierarchy()) Walk(child, mine, controllers);
}

template <typename F>
void ForEnabled(GameObject* go, F f) {
  // A copy: a controller may add components (it should not, but the list must stay valid).
  std::vector<Component*> list = go->components();
  for (Component* c : list)
    if (c->alive() && c->enabled()) f(c);
}

}  // namespace

void LayoutRebuilder::UpdateAnchors(RectTransform* root, std::vector<GameObject*>* controllers) {
  if (!root || !root->gameObject()) return;
  Walk(root->gameObject(), root->parentRect(), controllers);
}

void LayoutRebuilder::RunControllers(const std::vector<GameObject*>& controllers) {
  for (int axis = 0; axis < 2; ++axis) {
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
      if (!(*it)->alive()) continue;
      ForEnabled(*it, [axis](Component* c) {
        if (!(UIRoles::Of(c) & UIRoles::kLayoutElement)) return;
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) {
          if (axis == 0)
            e->CalculateLayoutInputHorizontal();
          else
            e->CalculateLayoutInputVertical();
        }
      });
    }
    for (GameObject* go : controllers) {
      if (!go->alive()) continue;
      auto run = [axis](ILayoutController* lc) {
        if (axis == 0)
          lc->SetLayoutHorizontal();
        else
          lc->SetLayoutVertical();
      };
      ForEnabled(go, [&](Component* c) {
        if (UIRoles::Of(c) & UIRoles::kLayoutSelfController)
          if (auto* self = dynamic_cast<ILayoutSelfController*>(c)) run(self);
      });
      ForEnabled(go, [&](Component* c) {
        uint32_t roles = UIRoles::Of(c);
        if ((roles & UIRoles::kLayoutController) && !(roles & UIRoles::kLayoutSelfController))
          if (auto* lc = dynamic_cast<ILayoutController*>(c)) run(lc);
      });
    }
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  std::vector<GameObject*> controllers;
  UpdateAnchors(root, &controllers);
  if (!controllers.empty()) RunControllers(controllers);
}

}  // namespace engine
