#include "level_panels/UnlookPanel.h"

#include <string>

#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "level/PassLevel.h"
#include "ui/UI.h"

void UnlookPanel::InitUI() {
  panel = this;
  index = DataManager::Instance().FreeDropsID;
  if (engine::Image* icon = detail.SkillImg_Image.get())
    if (auto sprite =
            engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" + std::to_string(index)))
      icon->SetSprite(sprite);
}

void UnlookPanel::OnS_ClaimButton() {
  if (GamePanelUI* hud = GamePanelUI::action) hud->unSkill(index);
  UI::Instance().ClosePanel(true, false);
  // The level ends on the win overlay, as it does without an unlock.
  if (PassLevel* rules = PassLevel::action.get()) rules->StartRoutine(rules->PlayWinAnim());
}
