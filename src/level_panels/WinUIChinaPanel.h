#pragma once
// The China edition's level-won layout: title, three stars, score, the gem texts, a Next and a
// close button, neither of which acts. It has no panel type and nothing opens it; set-up only
// publishes it.

#include "WinUIChinaPanelBase.h"
#include "engine/core/Ref.h"

class WinUIChinaPanel : public WinUIChinaPanelBase {
 public:
  const char* typeName() const override { return "WinUIChinaPanel"; }
  void InitUI() override { panel = this; }
  static inline engine::Ref<WinUIChinaPanel> panel;
};
