/*
 * Shows the gift held in DataManager's FreeDropsID and FreeDropsCount, so both must be set before
 * the panel opens; nothing is granted or saved here.
 */
#include "shop/FreeDropsPanel.h"

#include <string>

#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "level_panels/PanelTexts.h"
#include "shop/ShopCommon.h"

void FreeDropsPanel::InitUI() {
  panel = this;
  DataManager& dm = DataManager::Instance();
  panel_texts::Set(detail.FreeDropsUITitle_Text.get(), "FreeDropsUITitle", "FreeDropsPanel");
  panel_texts::Set(detail.FreeDropsUIBtn_Text.get(), "FreeDropsUIBtn", "FreeDropsPanel");
  // A missing image or sprite leaves the picture as it was, and the count below is still written.
  if (engine::Image* icon = detail.OpenSkillImg_Image.get()) {
    if (auto sprite = engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_" +
                                                       std::to_string(dm.FreeDropsID)))
      icon->SetSprite(std::move(sprite));
  }
  if (engine::Text* count = detail.TextCount_Text.get())
    count->SetText("X" + std::to_string(dm.FreeDropsCount));
}

void FreeDropsPanel::OnRetryt_Button() {
  shop::CloseIfTop(this);
}
