/*
 * Closes the rating pop-up from its close button or from a press outside its window.
 */
#include "meta/GoodRepuationUI.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "foundation/DataManager.h"
#include "foundation/GameControllerStart.h"

void GoodRepuationUI::OnStart() {
  engine::Transform* close = transform()->Find("Panel/GoodRepuationUIWindow/Close_Btn");
  if (auto* b = close ? close->gameObject()->GetComponent<engine::Button>() : nullptr)
    b->onClick.AddListener([self = engine::Ref<GoodRepuationUI>(this)] {
      if (self) self->CloseUI(false);
    });
}

void GoodRepuationUI::OnUpdate(float /*deltaTime*/) {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  OnPressed(GameControllerStart::TouchChecker(engine::Input::mousePosition()));
}

void GoodRepuationUI::OnPressed(engine::GameObject* picked) {
  // In the game scene presses are ignored here, but the close button still works, since its
  // listener calls CloseUI directly.
  if (DataManager::Instance().ChangeSceneType == EnumSceneType::GameScene) return;
  if (picked && picked->name().find("GoodRepuationUI") != std::string::npos) return;
  CloseUI(false);
}
