#pragma once
// The lose panel (stack panel Lose). When it opens it sets PassLevel isLoseFlag and the girl
// beside the board plays her lose animation. It offers retry and the map: retry restarts
// levels 1 and 2 at once and otherwise returns to the map with a replay request (the map then
// reopens the level's pre-level panel); close returns to the map with the same request.
//
// Stand-in, completed by the level-panels issue: the loss counters of the retry help, the
// hearts, the texts, the choice between the retry buttons, the retry with a free booster
// (RestreBtn keeps its empty handler), the interstitial slot and the first-time hint.

#include "LosePanelBase.h"
#include "engine/core/Ref.h"

class LosePanel : public LosePanelBase {
 public:
  const char* typeName() const override { return "LosePanel"; }

  // panel = this; isLoseFlag; the girl's lose animation.
  void InitUI() override;
  // Retry: DataManager isreplay; below level 3 LevelManager iLevelIndex = iSelectNowLv and the
  // level scene again, otherwise bReplay, iReplay = iLevelIndex and the map.
  void OnRetryt_Button() override;
  // Close, in place of the generated close: DataManager isreplay, bReplay, iReplay =
  // iLevelIndex, and the map. The panel is not popped: the scene change clears the stack.
  void OnS_CloseButton() override;
  // The retry beside the booster retry: the same as OnRetryt_Button.
  void OnRetryt_Button2() override;

  static inline engine::Ref<LosePanel> panel;
};
