#pragma once
// The pause panel (stack panel Pause) over the board: the level number, the music and sound
// switches, and Resume, Reset and Quit (template Prefabs/UI/PausePanel). When it opens it
// closes board input (GameLogic isTouch).
//
// Stand-in, completed by the level-panels issue: the texts, the switches, Resume, Reset and
// Quit (the buttons are wired by the binding; their handlers do nothing yet, and the close
// button closes the panel).

#include "PausePanelBase.h"
#include "engine/core/Ref.h"

class PausePanel : public PausePanelBase {
 public:
  const char* typeName() const override { return "PausePanel"; }

  // panel = this; GameLogic isTouch cleared on the live frame loop.
  void InitUI() override;

  static inline engine::Ref<PausePanel> panel;
};
