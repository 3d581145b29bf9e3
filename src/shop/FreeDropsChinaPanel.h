#pragma once
// The China edition's timed gift (stack panel FreeDropsChina): twice a day, inside the noon
// window (12:00 to 12:30, two five-life packs) and the evening window (20:00 to 20:30, one
// pre-level booster drawn when the panel starts), both ends excluded, one claim per window and
// network date ("FreeDropsChinaUIAM" / "FreeDropsChinaUIPM" + the date). The claim tests the
// window again with the clock at the press and always closes the panel; outside both windows,
// or for a window already claimed, it grants nothing.

#include "FreeDropsChinaPanelBase.h"
#include "engine/core/Ref.h"

class FreeDropsChinaPanel : public FreeDropsChinaPanelBase {
 public:
  const char* typeName() const override { return "FreeDropsChinaPanel"; }
  void InitUI() override;
  void OnRetrytBtn() override;

  static inline engine::Ref<FreeDropsChinaPanel> panel;
  int RewardID = 1;
};
