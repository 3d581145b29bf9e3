#pragma once
// The quit-game confirmation (stack panel GameQuit 55), opened by the back key outside a
// level: Quit ends the application; Keep and the close button close the panel (the close
// button keeps the generated handler).
//
// Stand-in, completed by the level-panels issue: the texts.

#include "GameQuitPanelBase.h"
#include "engine/core/Ref.h"

class GameQuitPanel : public GameQuitPanelBase {
 public:
  const char* typeName() const override { return "GameQuitPanel"; }

  // panel = this.
  void InitUI() override;
  // Ends the application at once; nothing needs storing first.
  void OnQuitButton() override;
  void OnkeepButton() override;

  // The live panel; the back keys of the map and of a level test it to close it instead of
  // opening another.
  static inline engine::Ref<GameQuitPanel> panel;

  void OnPause() override {}
  void OnResume() override {}
  void OnExit() override {}
};
