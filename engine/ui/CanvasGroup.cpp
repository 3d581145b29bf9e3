#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effective CanvasGroup::For(const GameObject* object) {
  Effective e;
  for (const GameObject* g = object; g; g = g->parent()) {
    bool stop = false;
    for (Component* c : g->components()) {
      auto* group = dynamic_cast<CanvasGroup*>(c);
      if (!group || !group->alive() || !group->enabled()) continue;
      e.alpha *= group->alpha_;
      e.interactable = e.interactable && group->interactable_;
      e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts_;
      if (group->ignoreParentGroups_) stop = true;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
