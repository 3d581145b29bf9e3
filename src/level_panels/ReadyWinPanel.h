#pragma once
// The celebration banner (stack panel ReadyWin): "CELEBRATION" over a mask that fades to half
// dark in 0.5 s (and back after 1.5 s), two ribbons copied under "Panel" at (246, 136) and
// (-246, 136), and the celebration animation "add" ("add2" in the China edition). After
// iCloseTime (1.5 s) it raises the level rules' ready-win flag (PassLevel::SetbReadyWinUI) and
// then closes. Nothing in the game opens it; it is there by its panel type.

#include "ReadyWinPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Props;
}

class ReadyWinPanel : public ReadyWinPanelBase {
 public:
  const char* typeName() const override { return "ReadyWinPanel"; }
  // Template properties: those of BasePanel and "iCloseTime" (seconds, 1.5 when absent).
  void Deserialize(const engine::Props& p);

  void InitUI() override;
  engine::Routine IEClose();

  static inline engine::Ref<ReadyWinPanel> panel;
  float iCloseTime = 1.5f;
};
