#pragma once
// The lives sale (stack panel LoveSale): points the player to the gold shop and, when dismissed
// with its close button, starts the selected level. Continue sets DataManager isLook and opens
// the gold shop on top; when the shop closes and this panel is on top again it leaves at once,
// without its slide and without a scene change. The close button closes it with its slide and
// clears the stack; once the slide has ended the level scene starts. The back key closes it as
// the top panel, which starts no level.

#include "LoveSalePanelBase.h"
#include "engine/core/Ref.h"

class LoveSalePanel : public LoveSalePanelBase {
 public:
  const char* typeName() const override { return "LoveSalePanel"; }

  void InitUI() override;
  void OnContinue_Button() override;
  // In place of the generated close: the slide, the stack cleared, then the level.
  void OnS_CloseButton() override;
  // In place of the base's resume (which would slide the panel back in): leave at once.
  void OnResumeBase() override;
  void OnExit() override;

  bool clickCloseBtn = false;
  static inline engine::Ref<LoveSalePanel> panel;
};
