#include "foundation/LoadingSceneUI.h"

#include "engine/core/Transform.h"
#include "foundation/PersistentRules.h"

void LoadingSceneUI::Awake() {
  if (isForEver) ApplyRuleA(this, action);
  SetShown(false);
}

void LoadingSceneUI::Start() {
  if (action) return;
  action = this;
}

void LoadingSceneUI::ShowLoadingSceneUI() {
  SetShown(true);
}

void LoadingSceneUI::HideLoadingSceneUI() {
  SetShown(false);
}

void LoadingSceneUI::SetShown(bool shown) {
  for (const char* child : {kLoadingImg, kLoadingText})
    if (engine::Transform* t = transform()->Find(child)) t->gameObject()->SetActive(shown);
}
