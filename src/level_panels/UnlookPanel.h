#pragma once
// The booster-unlock panel (stack panel Unlook), opened after the end-of-level bonus when the
// won level unlocks a booster: it shows the booster of DataManager FreeDropsID (HUD slot 1
// spoon, 2 shuffle, 3 brush, 4 dropper, 5 cream); its claim button unlocks that booster's
// button in the head-up display and closes the panel.
//
// Stand-in, completed by the level-panels issue: the gift-box animation and its "use" event,
// the icon's move onto the HUD, the caption, and the hand-over to the win overlay
// (PassLevel::PlayWinAnim) on claim.

#include "engine/core/Ref.h"
#include "level_panels/UnboundPanel.h"

namespace engine {
class Image;
class Props;
}  // namespace engine

class UnlookPanel : public UnboundPanel {
 public:
  const char* typeName() const override { return "UnlookPanel"; }
  // Template properties: those of BasePanel and "SkillImg" (object with the icon's image).
  void Deserialize(const engine::Props& p);

  // panel = this; index = FreeDropsID; the icon "Img/ShowIcon/boosters_icon_" + index.
  void InitUI() override;
  // Claim: GamePanelUI::unSkill (index) on the live HUD, then the panel's exit.
  void OnS_ClaimButton();

  static inline engine::Ref<UnlookPanel> panel;
  int index = 1;
  engine::Ref<engine::Image> SkillImg;
};
