/*
 * Climbs from an object towards the root and folds the alpha and flags of each live, enabled group
 * into one result.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRoles.h"

namespace engine {

CanvasGroup::Effective CanvasGroup::For(const GameObject* object) {
  Effective e;
  for (const GameObject* g = object; g; g = g->parent()) {
    bool stop = false;
    for (Component* c : g->components()) {
      if (!c->alive() || !c->enabled() || !(UIRoles::Of(c) & UIRoles::kCanvasGroup)) continue;
      auto* group = static_cast<CanvasGroup*>(c);
      e.alpha *= group->alpha_;
      e.interactable = e.interactable && group->interactable_;
      e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts_;
      // Only the climb ends here; other groups on this same object still count.
      if (group->ignoreParentGroups_) stop = true;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
