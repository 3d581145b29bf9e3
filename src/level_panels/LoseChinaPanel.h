#pragma once
// The China edition's level-lost layout (stack panel LoseChina): title, score, a retry button
// that does nothing and a close button. Nothing in the game opens it; set-up only publishes it.

#include "LoseChinaPanelBase.h"
#include "engine/core/Ref.h"

class LoseChinaPanel : public LoseChinaPanelBase {
 public:
  const char* typeName() const override { return "LoseChinaPanel"; }
  void InitUI() override { panel = this; }
  static inline engine::Ref<LoseChinaPanel> panel;
};
