#pragma once
// The booster-unlock panel (stack panel Unlook), opened after the end-of-level bonus when the
// won level unlocks a booster: it shows the booster of DataManager FreeDropsID (HUD slot 1
// spoon, 2 shuffle, 3 brush, 4 dropper, 5 cream) on its icon (node "Panel/SkillImg"); its claim
// button ("Panel/S_ClaimButton") unlocks that booster's button in the head-up display and
// closes the panel.
//
// Stand-in, completed by the level-panels issue: the gift-box animation's "use" event (the box
// plays "add" from its template), the icon's move onto the HUD, the caption, and the hand-over
// to the win overlay (PassLevel::PlayWinAnim) on claim.

#include "UnlookPanelBase.h"
#include "engine/core/Ref.h"

class UnlookPanel : public UnlookPanelBase {
 public:
  const char* typeName() const override { return "UnlookPanel"; }

  // panel = this; index = FreeDropsID; the icon "Img/ShowIcon/boosters_icon_" + index.
  void InitUI() override;
  // Claim: GamePanelUI::unSkill (index) on the live HUD, then the panel's exit.
  void OnS_ClaimButton() override;

  static inline engine::Ref<UnlookPanel> panel;
  int index = 1;
};
