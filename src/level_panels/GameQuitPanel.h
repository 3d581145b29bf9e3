#pragma once
// The quit-game confirmation (stack panel GameQuit 55), opened by the back key outside a
// level: Quit ends the application; Keep and the close button close the panel.
//
// Stand-in, completed by the level-panels issue: the texts.

#include "engine/core/Ref.h"
#include "level_panels/UnboundPanel.h"

class GameQuitPanel : public UnboundPanel {
 public:
  const char* typeName() const override { return "GameQuitPanel"; }

  // panel = this.
  void InitUI() override;
  void OnQuitButton();
  void OnkeepButton();
  void OnS_CloseButton();

  // The live panel; the back keys of the map and of a level test it to close it instead of
  // opening another.
  static inline engine::Ref<GameQuitPanel> panel;

  void OnPause() override {}
  void OnResume() override {}
  void OnExit() override {}
};
