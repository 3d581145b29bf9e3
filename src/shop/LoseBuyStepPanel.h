#pragma once
// The extra-moves offer (stack panel LoseBuyStep).
//
// Stand-in, completed by the shop issue on the panel base: buying with gold or a video adds 5
// to LevelManager iNowMove; closing after a purchase calls PassLevel::PlayLoseAn(true) and
// RemoveControlle::CheckStalemateGoIEnumerator(true) and clears the HUD's end-of-moves guard;
// closing without one calls PassLevel::PlayLoseAn(false) and opens the lose panel. With
// DataManager bLoseTip set it shows iLoseTipCount1 (PassLevel olddibancount on floor-tile
// levels) with the icon of iLoseTipCount2, then clears bLoseTip.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LoseBuyStepPanel : public engine::Component {
 public:
  const char* typeName() const override { return "LoseBuyStepPanel"; }
  // The open panel, null when closed.
  static inline engine::Ref<LoseBuyStepPanel> panel;
};
