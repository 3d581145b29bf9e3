// The booster bar of the head-up display, as far as the display's set-up and the booster-unlock
// panel need it: locked buttons, unlocking one, and hiding the booster-mode copy of the bar.
//
// Stand-in, completed by the booster-bar issue: no press handlers, count badges, lifted button
// or booster mode; a locked button shows the lock picture (SpriteSuo) and an unlocked one the
// picture its template gave it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"

namespace {

// The HUD slot of each booster by Put_SkillType 1 to 5 (spoon, dropper, brush, shuffle,
// cream): the slot numbers the button's background sibling "bgImage<slot>".
constexpr int kSlotOfType[] = {0, 1, 4, 3, 2, 5};
// The booster-mode copy's canvas order for the panda layer.
constexpr int kPandaCopyOrder = 100;

engine::GameObject* Background(engine::Button* button, int slot) {
  engine::GameObject* parent = button ? button->gameObject()->parent() : nullptr;
  if (!parent) return nullptr;
  engine::Transform* bg = parent->transform()->Find("bgImage" + std::to_string(slot));
  return bg ? bg->gameObject() : nullptr;
}

}  // namespace

engine::Button* GamePanelUI::SkillButton(int index) const {
  switch (index) {
    case 1:
      return Skill1_Btn;
    case 2:
      return Skill4_Btn;
    case 3:
      return Skill3_Btn;
    case 4:
      return Skill2_Btn;
    case 5:
      return Skill5_Btn;
    default:
      return nullptr;
  }
}

void GamePanelUI::InitSuoSkill() {
  DataManager& dm = DataManager::Instance();
  for (int type = 1; type <= 5; ++type) {
    if (dm.GetDBKey("DB_SkillOpen_" + std::to_string(type), 0) != 1) continue;
    const int slot = kSlotOfType[type];
    engine::Button* button = SkillButton(slot);
    if (!button) continue;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
      if (!unlockedSprite_[size_t(slot - 1)]) unlockedSprite_[size_t(slot - 1)] = image->sprite();
      if (SpriteSuo) image->SetSprite(SpriteSuo);
    }
    button->SetInteractable(false);
    if (engine::GameObject* bg = Background(button, slot)) bg->SetActive(false);
  }
}

void GamePanelUI::unSkill(int index) {
  engine::Button* button = SkillButton(index);
  if (!button) return;
  if (auto* image = button->gameObject()->GetComponent<engine::Image>())
    if (const auto& picture = unlockedSprite_[size_t(index - 1)]) image->SetSprite(picture);
  button->SetInteractable(true);
  if (engine::GameObject* bg = Background(button, index)) bg->SetActive(true);
}

void GamePanelUI::CloseSkill(bool /*bAnimation*/, bool isPanda) {
  if (!_img_buttom) return;
  if (isPanda) {
    engine::Canvas* canvas = _img_buttom->GetComponent<engine::Canvas>();
    if (!canvas) canvas = _img_buttom->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kPandaCopyOrder);
  }
  _img_buttom->SetActive(false);
}
