#pragma once
// The start banner (stack panel ReadyGo), opened by the level rules when a level starts. It
// closes itself after iCloseTime (1.0 s) and sets PassLevel isLevelStart at that moment, which
// opens play; its closing step runs once.
//
// Stand-in, completed by the level-panels issue: the goal text, the sounds, the counting of
// level starts, the HUD's curtains, the tutorial and hint starts and the banner's own slides.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "level_panels/UnboundPanel.h"

namespace engine {
class Props;
}

class ReadyGoPanel : public UnboundPanel {
 public:
  const char* typeName() const override { return "ReadyGoPanel"; }
  // Template properties: those of BasePanel and "iCloseTime" (seconds, 1.0 when absent).
  void Deserialize(const engine::Props& p);

  // panel = this; starts IEClose.
  void InitUI() override;
  // Waits iCloseTime; then, once: isLevelStart and the banner's exit (with its slide, the stack
  // kept).
  engine::Routine IEClose();

  // The live banner; set at set-up and never cleared (a destroyed banner reads null).
  static inline engine::Ref<ReadyGoPanel> panel;
  float iCloseTime = 1.0f;
  bool bClose = false;
};
