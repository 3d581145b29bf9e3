#pragma once
// The booster-unlock panel (stack panel Unlook), opened after the end-of-level bonus when the
// won level unlocks a booster (PassLevel::open_skill). It plays "reward"; the gift box
// ("Panel/SkillBox_ui_box_panel") plays "add", and at its event "use" the Claim button
// ("Panel/S_ClaimButton", caption "UNLOOK_BTN") and the booster's icon ("Panel/SkillImg":
// "Img/ShowIcon/boosters_icon_" + DataManager FreeDropsID; HUD slot 1 spoon, 2 shuffle,
// 3 brush, 4 dropper, 5 cream) show. Claim unlocks the booster's HUD button, starts the win
// overlay (PassLevel::PlayWinAnim) and closes the panel.
//
// The Claim button also shows when "add" completes, so a box animation without its "use" event
// cannot keep the player on the panel. The icon stays inside the panel (it is not moved onto
// the HUD's booster bar).

#include "UnlookPanelBase.h"
#include "engine/core/Ref.h"

class UnlookPanel : public UnlookPanelBase {
 public:
  const char* typeName() const override { return "UnlookPanel"; }

  void InitUI() override;
  void OnS_ClaimButton() override;
  // The box's event "use" (and the end of "add"): the Claim button and the icon.
  void ShowClaim();

  static inline engine::Ref<UnlookPanel> panel;
  int index = 1;
};
