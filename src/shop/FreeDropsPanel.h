#pragma once
// The free-gift pop-up (stack panel FreeDrops): tells the player that a booster has been given.
// It shows the booster DataManager FreeDropsID ("Img/ShowIcon/boosters_icon_" + id) with the
// count "X" + FreeDropsCount under the texts "FreeDropsUITitle" and "FreeDropsUIBtn"; its button
// closes it. Whoever opens it has made the grant: the map's arrival after a level that unlocks
// a booster, and the super-sale's card pick (MapController::ShowSkillIconForSuperSaleUI).

#include "FreeDropsPanelBase.h"
#include "engine/core/Ref.h"

class FreeDropsPanel : public FreeDropsPanelBase {
 public:
  const char* typeName() const override { return "FreeDropsPanel"; }

  void InitUI() override;
  // Closes the panel (the top one) with its exit slide.
  void OnRetryt_Button() override;

  static inline engine::Ref<FreeDropsPanel> panel;
};
