#include "level_panels/UnlookPanel.h"

#include <string>

#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "hud/GamePanelUI.h"
#include "ui/UI.h"

void UnlookPanel::Deserialize(const engine::Props& p) {
  BasePanel::Deserialize(p);
  SkillImg = p.GetComponent<engine::Image>("SkillImg");
}

void UnlookPanel::InitUI() {
  panel = this;
  index = DataManager::Instance().FreeDropsID;
  if (SkillImg)
    if (auto icon =
            engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" + std::to_string(index)))
      SkillImg->SetSprite(icon);
}

void UnlookPanel::OnS_ClaimButton() {
  if (GamePanelUI* hud = GamePanelUI::action) hud->unSkill(index);
  UI::Instance().ClosePanel(true, false);
}
