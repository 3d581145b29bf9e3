#pragma once
// The one-hour pack (stack panel BuyOneHLibao 30): sells "FruvelleGoogleHour" through the
// purchase road. Its close button opens the lives refill on top; once that closes, this panel
// closes too.

#include "BuyOneHLibaoPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BuyOneHLibaoPanel : public BuyOneHLibaoPanelBase {
 public:
  const char* typeName() const override { return "BuyOneHLibaoPanel"; }

  void InitUI() override;
  void OnPayButton() override;
  void OnS_CloseButton() override;
  void OnResumeBase() override;

  static inline engine::Ref<BuyOneHLibaoPanel> panel;

 private:
  engine::Routine CloseNextFrame();
};
