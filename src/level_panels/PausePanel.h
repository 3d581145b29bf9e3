#pragma once
// The pause panel (stack panel Pause) over the board. When it opens it closes board input
// (GameLogic isTouch).
//
// Stand-in, completed by the level-panels issue: the level number, the music and sound
// switches, resume, reset and quit.

#include "engine/core/Ref.h"
#include "level_panels/UnboundPanel.h"

class PausePanel : public UnboundPanel {
 public:
  const char* typeName() const override { return "PausePanel"; }

  // panel = this; GameLogic isTouch cleared on the live frame loop.
  void InitUI() override;

  static inline engine::Ref<PausePanel> panel;
};
